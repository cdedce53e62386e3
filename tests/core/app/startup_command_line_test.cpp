// The start-up command line: switches (Linux paths are not switches), names
// and patterns, where carets go, and the hand-over message.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "core/app/startup/handover_message.h"
#include "core/app/startup/instance_role.h"
#include "core/app/startup/open_files.h"
#include "core/app/startup/switches.h"

namespace tirn::startup {
namespace {

// exists() asks this fixed set, not the disk, so each test decides which slash names are real
// paths: "/v" and "/Work" exist and so are not taken as switches.
const std::set<std::string> kFiles = {"/home/a.txt", "/Work", "/tmp/what?.txt", "/v"};
bool exists(const std::string& p) { return kFiles.count(p) != 0; }

// Starts from default options and applies one lambda, so each table row states only the fields it
// changes.
StartOptions with(void (*f)(StartOptions&)) {
    StartOptions o;
    f(o);
    return o;
}

// Switches start with "/" or "-" and ignore letter case; /J stores line and column zero-based
// ("/J12:5" gives 11 and 4) and can take its line from the next argument; /W adds ".prf" to a name
// without an extension; the last /K wins and an unknown /K letter gives Default; "--" and the
// first non-switch end switch parsing.
TEST(ParseSwitches, Table) {
    struct Case {
        std::vector<std::string> args;
        StartOptions expect;
        std::vector<std::string> rest;
    } cases[] = {
        {{"/home/a.txt"}, {}, {"/home/a.txt"}},                       // a file, not /H
        {{"/H", "/home/a.txt"}, with([](StartOptions& o) { o.openAsHtml = true; }), {"/home/a.txt"}},
        {{"-v", "x.txt"}, with([](StartOptions& o) { o.readOnly = true; }), {"x.txt"}},
        {{"/v"}, {}, {"/v"}},                                         // a file named /v exists
        {{"/J12:5", "f"}, with([](StartOptions& o) { o.jump = true, o.jumpLine = 11, o.jumpColumn = 4; }), {"f"}},
        {{"/j", "3", "f"}, with([](StartOptions& o) { o.jump = true, o.jumpLine = 2; }), {"f"}},
        {{"/J", "f"}, {}, {"/J", "f"}},                               // no line: not a switch
        {{"/KE", "a", "b"}, with([](StartOptions& o) { o.openCode = CodeChoice::Euc; }), {"a", "b"}},
        {{"/ks", "/KJ"}, with([](StartOptions& o) { o.openCode = CodeChoice::Jis; }), {}},
        {{"/KX"}, with([](StartOptions& o) { o.openCode = CodeChoice::Default; }), {}},
        {{"/w", "proj"}, with([](StartOptions& o) { o.project = "proj.prf"; }), {}},
        {{"/Wa.b"}, with([](StartOptions& o) { o.project = "a.b"; }), {}},
        {{"/Work"}, {}, {"/Work"}},                                   // fits /W, but the file exists
        {{"/tmp/docs/*.txt"}, {}, {"/tmp/docs/*.txt"}},               // a path, not /T"mp/docs/*.txt"
        {{"-Wdocs/p.prf"}, with([](StartOptions& o) { o.project = "docs/p.prf"; }), {}},
        {{"-T", ".c", "-A", "s.tns", "-M", "-P", "-G", "-R", "x"},
         with([](StartOptions& o) {
             // Several flag switches and two switches with values can be mixed; each value is the
             // argument after its letter.
             o.typeExtension = ".c", o.script = "s.tns", o.newInstance = o.preview = o.openGrep = o.residentStart = true;
         }),
         {"x"}},
        {{"--", "-V"}, {}, {"-V"}},
        {{"a.txt", "/V"}, {}, {"a.txt", "/V"}},                       // switches only at the front
    };
    // The first argument labels each failure, since several rows share switches.
    for (const auto& c : cases) {
        ParsedCommandLine p = parseSwitches(c.args, exists);
        EXPECT_EQ(p.options, c.expect) << c.args[0];
        EXPECT_EQ(p.rest, c.rest) << c.args[0];
    }
}

// Blanks and tabs separate arguments, double quotes join blanks into one argument and are removed,
// an unclosed quote runs to the end, and a line of blanks only gives no arguments.
TEST(SplitCommandLine, QuotesAndBlanks) {
    EXPECT_EQ(splitCommandLine("  a.txt \"b c.txt\"\td \"open"),
              (std::vector<std::string>{"a.txt", "b c.txt", "d", "open"}));
    EXPECT_TRUE(splitCommandLine("   ").empty());
}

// Logs each open as the path plus " ro" when read-only plus " k" and the code's stored number; an
// open fails when the path contains "missing", and the pattern dialog returns the preset choice,
// where nullopt means the dialog was cancelled.
struct RecordingTarget : OpenTarget {
    std::vector<std::string> opened;
    std::vector<std::string> dialogs;
    std::optional<ChosenFiles> choice;
    int newDocs = 0;
    bool openFile(const std::string& path, bool readOnly, CodeChoice code) override {
        opened.push_back(path + (readOnly ? " ro" : "") + " k" + std::to_string(storedNumber(code)));
        return path.find("missing") == std::string::npos;
    }
    std::optional<ChosenFiles> choosePatternFiles(const std::string& folder, const std::string& pattern) override {
        dialogs.push_back(folder + "|" + pattern);
        return choice;
    }
    void newDocument() override { ++newDocs; }
};

TEST(OpenFromCommandLine, NamesRelativeToTheSendersFolderAndPatterns) {
    RecordingTarget t;
    StartOptions o;
    o.readOnly = true;
    o.openCode = CodeChoice::Euc;
    // Relative names are joined to the sender's folder and absolute ones kept; all three are tried
    // with /V and the Euc code (stored as 3), but only the two that open are counted.
    EXPECT_EQ(openFromCommandLine({"a.txt", "/abs/b.txt", "missing.txt"}, "/home/u", o, exists, t), 2);
    EXPECT_EQ(t.opened, (std::vector<std::string>{"/home/u/a.txt ro k3", "/abs/b.txt ro k3", "/home/u/missing.txt ro k3"}));

    RecordingTarget p;
    p.choice = RecordingTarget::ChosenFiles{{"one.txt", "two.txt"}};
    // A wildcard name is split into its folder, joined to the sender's folder, and its pattern for
    // the dialog, and the chosen names are opened in that folder.
    EXPECT_EQ(openFromCommandLine({"src/*.txt"}, "/home/u/", {}, exists, p), 2);
    EXPECT_EQ(p.dialogs, std::vector<std::string>{"/home/u/src/|*.txt"});
    EXPECT_EQ(p.opened[1], "/home/u/src/two.txt k1");

    RecordingTarget coded;   // the dialog's read-only box and code reach the files it chose
    coded.choice = RecordingTarget::ChosenFiles{{"u.txt"}, true, CodeChoice::Utf8};
    openFromCommandLine({"*.txt"}, "/w/", {}, exists, coded);
    // Read-only and Utf8 (stored as 7) come from the dialog's choice, not from the empty start
    // options.
    EXPECT_EQ(coded.opened, std::vector<std::string>{"/w/u.txt ro k7"});

    RecordingTarget cancelled;
    // A cancelled dialog opens one new empty document in place of the files.
    openFromCommandLine({"*.c"}, "/w", {}, exists, cancelled);
    EXPECT_EQ(cancelled.newDocs, 1);

    RecordingTarget literal;   // a file really named "what?.txt" is opened, not matched
    // A name that exists is opened as it stands before any check for wildcards, so no dialog is
    // shown.
    openFromCommandLine({"/tmp/what?.txt"}, "/", {}, exists, literal);
    EXPECT_TRUE(literal.dialogs.empty());
    EXPECT_EQ(literal.opened.size(), 1u);
}

// Read-only depends only on the flag that was asked for; whether the file exists does not change
// the answer.
TEST(OpenFiles, AMissingFileOpensWritableAndReadOnlyOnlyWhenAsked) {
    char folder[] = "/tmp/tirn-open-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string existing = std::string(folder) + "/there.txt", missing = std::string(folder) + "/brand_new.txt";
    std::ofstream(existing) << "x\n";
    EXPECT_FALSE(readOnlyWhenOpened(false, missing));   // a new file the user is about to write
    EXPECT_FALSE(readOnlyWhenOpened(false, existing));
    EXPECT_TRUE(readOnlyWhenOpened(true, missing));     // /V
    EXPECT_TRUE(readOnlyWhenOpened(true, existing));
    std::filesystem::remove_all(folder);
}

// The code comes from /K when it was given and otherwise from the history record; the caret comes
// from /J and otherwise from the record, and is left alone for a file that is already open; the
// autoformat column comes from the record.
TEST(PlanOpenFile, CodeAndCaretChoices) {
    userdata::FileHistoryEntry rec;
    rec.caretLine = 40, rec.caretColumn = 3, rec.codeChoice = CodeChoice::Euc, rec.autoFormatColumn = 66;
    StartOptions none, jump, sjis;
    jump.jump = true, jump.jumpLine = 11, jump.jumpColumn = 4;
    sjis.openCode = CodeChoice::Ansi;
    struct Case {
        const StartOptions* o;
        CodeChoice dialogCode;
        const userdata::FileHistoryEntry* r;
        bool alreadyOpen;
        CodeChoice code;
        std::optional<std::pair<int, int>> caret;
    };
    using C = CodeChoice;
    // Row five: /K Ansi with dialog code Jis gives Jis, the larger of the two; with no record and
    // no choices both code and caret stay default.
    const Case cases[] = {
        {&none, C::Default, &rec, false, C::Euc, std::make_pair(40, 3)},
        {&none, C::Default, &rec, true, C::Euc, std::nullopt},     // already open: the caret stays
        {&jump, C::Default, &rec, false, C::Euc, std::make_pair(11, 4)},
        {&sjis, C::Default, &rec, false, C::Ansi, std::make_pair(40, 3)},
        {&sjis, C::Jis, nullptr, false, C::Jis, std::nullopt},     // the larger of /K and the dialog
        {&none, C::Default, nullptr, false, C::Default, std::nullopt},
    };
    for (const auto& c : cases) {
        OpenPlan p = planOpenFile(*c.o, c.dialogCode, c.r, c.alreadyOpen);
        EXPECT_EQ(p.codeChoice, c.code);
        EXPECT_EQ(p.caret, c.caret);
    }
    EXPECT_EQ(planOpenFile(none, CodeChoice::Default, &rec, false).autoFormatColumn, 66);
    // The record's code is used only when it is one of the three forced codes; Utf8 is not, so the
    // plan falls back to Default.
    rec.codeChoice = CodeChoice::Utf8;   // not one of the three forced codes: detect
    EXPECT_EQ(planOpenFile(none, CodeChoice::Default, &rec, false).codeChoice, CodeChoice::Default);
}

// With no editor running this one is the editor; a visible one takes the files unless /W, /M, the
// independent flag or multi=1 asks for a second editor; with multi=1 a hidden, resident one still
// takes them.
TEST(InstanceRole, Table) {
    StartOptions none, w, m;
    w.project = "p.prf";
    m.newInstance = true;
    const RunningEditor visible{true}, hidden{false};
    struct Case {
        bool independent;
        int multi;
        const StartOptions* o;
        std::optional<RunningEditor> running;
        InstanceRole expect;
    } cases[] = {
        {false, 0, &none, std::nullopt, InstanceRole::Editor},
        {false, 0, &none, visible, InstanceRole::HandOver},
        {false, 0, &w, visible, InstanceRole::Independent},    // /W starts a second editor
        {false, 0, &m, visible, InstanceRole::Independent},
        {false, 1, &none, visible, InstanceRole::Independent},
        {false, 1, &none, hidden, InstanceRole::HandOver},     // a resident editor takes it
        {true, 0, &none, visible, InstanceRole::Independent},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decideInstanceRole(c.independent, c.multi, *c.o, c.running), c.expect);
}

// A message one byte short returns false with malformed cleared, so the reader waits for more;
// each other bad input, including an extra trailing byte, another protocol's request line and a
// folder that is not absolute, returns false with malformed set.
TEST(HandOverMessage, RoundTripAndRejections) {
    HandOver h{"/home/u", {"/KE", "a b.txt", "", "日本.txt"}};
    const std::string bytes = encodeHandOver(h);
    EXPECT_EQ(decodeHandOver(bytes), h);
    bool malformed = true;
    EXPECT_FALSE(decodeHandOver(bytes.substr(0, bytes.size() - 1), &malformed));
    EXPECT_FALSE(malformed);   // incomplete: wait for more
    for (std::string bad : {std::string("GET / HTTP/1.0\r\n"), bytes + "x", encodeHandOver({"relative", {}}),
                            std::string("TIRN-HANDOVER 1\nzzzzzzzz\n"), std::string("TIRN-HANDOVER 1\nfffffff0\n")}) {
        EXPECT_FALSE(decodeHandOver(bad, &malformed));
        EXPECT_TRUE(malformed) << bad;
    }
}

}  // namespace
}  // namespace tirn::startup
