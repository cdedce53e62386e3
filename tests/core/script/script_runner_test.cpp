// Running script files for the editor: nested RUN, the resident list and the
// events, add-in slots and the resident-script menu, and the runs that go wrong.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/script/script_runner.h"
#include "tests/support/fake_host.h"

namespace tirn::script {
namespace {

namespace fs = std::filesystem;

// A resident script: stays on its first run, then answers events.
const char* const kSwallowF1 =
    "Main()\n"
    "  If .TIRNSTATE = 0 Then StayResident\n"
    "  If .TIRNSTATE = 8 And .PARMA = &H70 Then .PARMA = 0\n"
    "End\n";

// Each test gets a fresh fixture: an empty temporary folder, a fake host that records every
// message it shows, a fresh shared state, and a runner that looks for scripts in that folder.
class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the folder name keeps test processes running at the same time from
        // writing into one folder.
        dir = fs::temp_directory_path() / ("tirn_runner_" + std::to_string(::getpid()));
        // Clearing the folder first removes anything left by an earlier run that ended before
        // TearDown.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Both ScriptFolders entries name the same temporary folder, so a bare name such as "keys"
        // resolves to a file written by write().
        runner = std::make_unique<ScriptRunner>(host, shared, ScriptFolders{dir.string(), dir.string()}, 1252);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The temporary ofstream is flushed and closed at the end of the full expression, so the file
    // is complete before a later run reads it.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    // Keeps only the text of each message the fake host showed, in order, so tests can compare
    // against plain string lists.
    std::vector<std::string> shownTexts() const {
        std::vector<std::string> out;
        for (const auto& s : host.shown) out.push_back(s.text);
        return out;
    }

    fs::path dir;
    tirn::testing::FakeHost host;
    ScriptShared shared;
    std::unique_ptr<ScriptRunner> runner;
};

TEST_F(ScriptRunnerTest, ResidentScriptSwallowsF1OnlyAndRunningItAgainLeavesOneMachine) {
    write("keys.tns", kSwallowF1);
    ASSERT_EQ(runner->runScriptFile("keys"), RunEnd::Finished);
    ASSERT_EQ(runner->residents().size(), 1u);
    // The raw pointer is kept only to compare identities after the second run; it is never
    // dereferenced.
    const ScriptMachine* first = runner->residents().snapshot()[0].get();

    // For key 0x70 the script's state-8 branch sets PARMA to 0, and notifyResidentScripts returns
    // the parameters as the script left them. Key 0x71 takes no branch and comes back unchanged.
    EXPECT_EQ(runner->notifyResidentScripts(kEventKey, {0x70, 2, ""}).a, 0);
    EventParameters other = runner->notifyResidentScripts(kEventKey, {0x71, 2, ""});
    EXPECT_EQ(other.a, 0x71);
    EXPECT_EQ(other.b, 2);

    // The name differs in case and carries the extension, yet the count stays at 1 and the pointer
    // changes: the new run replaces the old machine instead of adding a second one.
    ASSERT_EQ(runner->runScriptFile("KEYS.tns"), RunEnd::Finished);
    ASSERT_EQ(runner->residents().size(), 1u);
    EXPECT_NE(runner->residents().snapshot()[0].get(), first);
    EXPECT_FALSE(shared.running);
}

// Each new resident is inserted right after the first entry. After "b" the list is [a, b]; "c"
// then goes to index 1, giving [a, c, b].
TEST_F(ScriptRunnerTest, NewResidentGoesAfterTheFirstEntry) {
    for (const char* name : {"a", "b", "c"}) write(std::string(name) + ".tns", "Main()\nStayResident\nEnd\n");
    for (const char* name : {"a", "b", "c"}) runner->runScriptFile(name);
    std::vector<std::string> titles;
    for (const auto& m : runner->residents().snapshot()) titles.push_back(m->title());
    EXPECT_EQ(titles, (std::vector<std::string>{"a.tns", "c.tns", "b.tns"}));
}

// Every level shows one message and then runs itself. The outermost run plus kMaxRunDepth nested
// runs give kMaxRunDepth + 1 messages. The run past the limit ends the chain without making the
// whole run fail, and the depth counter falls back to 0.
TEST_F(ScriptRunnerTest, RecursiveRunOfItselfStopsTenLevelsDown) {
    write("self.tns", "Main()\n  MsgBox(\"level\")\n  Run(\"self\")\nEnd\n");
    EXPECT_EQ(runner->runScriptFile("self"), RunEnd::Finished);
    EXPECT_EQ(host.shown.size(), size_t(kMaxRunDepth + 1));
    EXPECT_EQ(shared.runDepth, 0);
    EXPECT_FALSE(shared.running);
}

// On the focus event, outer sees state 12 and runs inner. Inner is a fresh run, sees state 0 and
// overwrites PARMA and PARMSTRA. Outer then still sees 12, 5 and "outer", so the caller's event
// and parameters are restored after the nested run.
TEST_F(ScriptRunnerTest, NestedRunGivesTheCallerBackItsEventAndParameters) {
    write("inner.tns", "Main()\n  MsgBox(Str(.TIRNSTATE))\n  .PARMA = 9\n  .PARMSTRA = \"inner\"\nEnd\n");
    write("outer.tns",
          "Main()\n"
          "  If .TIRNSTATE = 0 Then StayResident\n"
          "  If .TIRNSTATE = 12 Then\n"
          "    Run(\"inner\")\n"
          "    MsgBox(Str(.TIRNSTATE) + \" \" + Str(.PARMA) + \" \" + .PARMSTRA)\n"
          "  End If\n"
          "End\n");
    runner->runScriptFile("outer");
    runner->notifyResidentScripts(kEventFocus, {5, 0, "outer"});
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"0", "12 5 outer"}));
}

TEST_F(ScriptRunnerTest, ScriptReplacingItsOwnRunningMachineRunsToItsEnd) {
    // On an event the resident script runs its own file again, whose first
    // run stays resident and takes the running machine's place.
    write("again.tns",
          "Main()\n"
          "  If .TIRNSTATE = 0 Then StayResident\n"
          "  If .TIRNSTATE = 11 Then\n"
          "    Run(\"again\")\n"
          "    MsgBox(\"still here\")\n"
          "  End If\n"
          "End\n");
    runner->runScriptFile("again");
    const ScriptMachine* first = runner->residents().snapshot()[0].get();
    // On the tick event the script's state-11 branch runs its own file again. The new first run
    // stays resident and replaces the machine that is currently running. The old machine still
    // finishes its MsgBox, and the list ends up holding only the new machine.
    runner->notifyResidentScripts(kEventTick);
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"still here"});
    ASSERT_EQ(runner->residents().size(), 1u);
    EXPECT_NE(runner->residents().snapshot()[0].get(), first);
}

// The first runAddin runs the script, which stays resident. The second runAddin sends event 13,
// which makes it Terminate, so it is no longer resident and the list is empty.
TEST_F(ScriptRunnerTest, AddinRunsThenGetsEvent13AndTerminateClearsItsCheck) {
    write("tool.tns",
          "Main()\n"
          "  If .TIRNSTATE = 0 Then StayResident\n"
          "  If .TIRNSTATE = 13 Then Terminate\n"
          "End\n");
    EXPECT_FALSE(runner->addinResident("tool.tns"));
    runner->runAddin("tool.tns");
    // Both the folder and the extension differ, and the case too, yet it still counts as resident.
    EXPECT_TRUE(runner->addinResident("/elsewhere/TOOL.TNX"));   // file-name parts only
    runner->runAddin("tool.tns");
    EXPECT_FALSE(runner->addinResident("tool.tns"));
    EXPECT_TRUE(runner->residents().empty());
}

// Each resident is asked for a caption with event 14; "quiet" sets none and is left out. A single
// offer is run at once with event 13, without calling the chooser, and shared.eventCode keeps its
// earlier value.
TEST_F(ScriptRunnerTest, TsrMenuRunsASingleOfferAtOnceAndAsksAmongSeveral) {
    const char* offer =
        "Main()\n"
        "  If .TIRNSTATE = 0 Then StayResident\n"
        "  If .TIRNSTATE = 14 Then .PARMSTRA = \"%s\"\n"
        "  If .TIRNSTATE = 13 Then MsgBox(\"picked %s\")\n"
        "End\n";
    auto source = [offer](const std::string& caption) {
        std::string s = offer;
        // Every "%s" is replaced by re-searching from the start; this ends because no caption
        // contains "%s".
        for (size_t p; (p = s.find("%s")) != std::string::npos;) s.replace(p, 2, caption);
        return s;
    };
    write("one.tns", source("One"));
    write("quiet.tns", "Main()\nStayResident\nEnd\n");
    runner->runScriptFile("quiet");
    runner->runScriptFile("one");
    std::vector<std::string> asked;
    auto choose = [&asked](const std::vector<std::string>& items) {
        asked = items;
        return 1;
    };
    // Set beforehand to show that running the offer leaves the caller's event code as it was.
    shared.eventCode = 3;
    runner->tsrMenu(choose);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"picked One"});
    EXPECT_EQ(shared.eventCode, 3);

    write("two.tns", source("Two"));
    runner->runScriptFile("two");   // goes after "quiet", before "one"
    runner->tsrMenu(choose);
    // Items are numbered from 1 in list order, but choose returns 1 and "One", the second item, is
    // run: the returned index counts from zero.
    EXPECT_EQ(asked, (std::vector<std::string>{"&1: Two", "&2: One"}));
    EXPECT_EQ(host.shown.back().text, "picked One");
}

// On the key event both residents run. "loop" spins until the fake host reports a break; "fails"
// divides by zero (z is never assigned). Both are removed from the list and the running flag is
// cleared.
TEST_F(ScriptRunnerTest, ResidentScriptStoppedByCtrlBreakOrAnErrorLeavesTheList) {
    auto residentDoing = [](const std::string& body) {
        return "Main()\n  Dim z\n  If .TIRNSTATE = 0 Then\n    StayResident\n  Else\n" + body + "  End If\nEnd\n";
    };
    write("loop.tns", residentDoing("    Do While 1\n    Loop\n"));
    write("fails.tns", residentDoing("    z = 1 / z\n"));
    runner->runScriptFile("loop");
    runner->runScriptFile("fails");
    ASSERT_EQ(runner->residents().size(), 2u);
    // The break arrives five polls from now, so it interrupts the endless loop while it is running
    // rather than before it starts.
    host.breakAfterPolls = host.breakPolls + 5;
    runner->notifyResidentScripts(kEventKey, {0x41, 0, ""});
    EXPECT_TRUE(runner->residents().empty());
    EXPECT_FALSE(shared.running);
}

// While shared.running is set, an event passes through with no script seeing it (0x70 comes back
// unchanged), and runScriptFile returns nullopt instead of a RunEnd.
TEST_F(ScriptRunnerTest, EventsAndMenusWaitWhileAScriptRuns) {
    write("keys.tns", kSwallowF1);
    runner->runScriptFile("keys");
    shared.running = true;
    EXPECT_EQ(runner->notifyResidentScripts(kEventKey, {0x70, 0, ""}).a, 0x70);
    EXPECT_EQ(runner->runScriptFile("keys"), std::nullopt);
    shared.running = false;
}

// A key macro whose script calls StayResident still finishes but stays out of the list, and shows
// exactly one message. A missing file and a two-byte image each give nullopt plus one message,
// taking the count from 1 to 3.
TEST_F(ScriptRunnerTest, KeyMacroCannotStayResidentAndBadFilesAreReported) {
    write("stay.tns", "Main()\nStayResident\nEnd\n");
    // prepareScriptFile compiles the named file into an image, which runKeyMacro takes directly.
    PreparedScript p = prepareScriptFile("stay", runner->folders(), host);
    ASSERT_FALSE(p.image.empty());
    EXPECT_EQ(runner->runKeyMacro(p.image), RunEnd::Finished);
    EXPECT_TRUE(runner->residents().empty());
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].text, "KeyMacro can not stay resident.");

    EXPECT_EQ(runner->runScriptFile("missing"), std::nullopt);
    EXPECT_EQ(runner->runKeyMacro({'n', 'o'}), std::nullopt);
    EXPECT_EQ(host.shown.size(), 3u);
}

}  // namespace
}  // namespace tirn::script
