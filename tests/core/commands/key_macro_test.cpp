// Key macros: recording through the router and the editor's reports, the
// image and its saved source, playback through the editor built-ins, loading
// any script as the macro, and the files that are not macros.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/app/string_table.h"
#include "core/commands/command_router.h"
#include "core/commands/key_macro_image.h"
#include "core/commands/key_macros.h"
#include "core/document/document.h"
#include "core/editing/editing_state.h"
#include "core/editing/editor.h"
#include "core/script/builtin_table.h"
#include "core/script/machine.h"
#include "core/script/script_runner.h"
#include "tests/support/fake_host.h"

namespace tirn::commands {
namespace {

namespace fs = std::filesystem;

// The edit view: the few editing commands the macros here use.
struct EditorView : CommandTarget {
    // Set by open() each time a new editor is made, so commands always reach the current editor.
    editing::Editor* ed = nullptr;
    // CsrDown succeeds without moving, so it is carried out and recorded; any other command, such
    // as CsrUp, returns false and is therefore not recorded.
    bool executeCommand(CommandId id) override {
        switch (id) {
        case CommandId::DeleteLine: return ed->deleteLine();
        case CommandId::CsrDown: return true;
        default: return false;
        }
    }
};

struct MacroFrame : FrameTarget {
    KeyMacros* macros = nullptr;
    CommandTarget* view = nullptr;
    bool executeCommand(CommandId id) override {
        // Every other command is refused here, so only RecordKey toggles recording.
        if (id != CommandId::RecordKey) return false;
        macros->toggleRecording();
        return true;
    }
    CommandTarget* activeView() override { return view; }
    void commitActiveLine() override {}
    bool isClosed() const override { return false; }
    void reportUnavailable(CommandId) override {}
};

// The editor's built-ins as far as playback needs them: COMMAND through the
// router, INPUTCHAR through the editor; every other call is logged with its
// arguments in the built-in's order, so two programs can be compared.
struct PlaybackBuiltins : script::EditorBuiltins {
    CommandRouter* router = nullptr;
    editing::Editor* ed = nullptr;
    KeyMacros* macros = nullptr;
    std::vector<std::string> calls;
    std::vector<MacroState> statesSeen;
    // The macro state is stored at every built-in call, so a test can check that playback runs in
    // the Playing state.
    bool call(int number, script::ScriptMachine& m) override {
        statesSeen.push_back(macros->state());
        if (number == 100) {
            router->executeByName(m.popText());
            return true;
        }
        if (number == 101) {
            ed->typeCharacter(m.popInt());
            return true;
        }
        // Any other number is looked up in the built-in table; an unknown number returns false.
        const script::BuiltinInfo* info = script::builtinByNumber(number);
        if (!info) return false;
        std::string line = info->name;
        // Each 'S' in args pops a text and any other letter pops an integer, in the listed order;
        // a REPLACE with three texts becomes "REPLACE [a\"b] [...] [iw]".
        for (const char* k = info->args; *k; ++k)
            line += " [" + (*k == 'S' ? m.popText() : std::to_string(m.popInt())) + "]";
        calls.push_back(line);
        return true;
    }
};

class KeyMacroTest : public ::testing::Test {
protected:
    void SetUp() override {
        // English is set because a test compares a shown message text, and the shared editing
        // state is reset so one test's state does not reach the next.
        setCurrentLanguage(UiLanguage::English);
        editing::editingShared() = editing::EditingShared{};
        // The folder name carries the process id so parallel runs do not share files; it is
        // removed first to clear anything left behind.
        dir = fs::temp_directory_path() / ("tirn_macro_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        router.setFrame(&frame);
        router.setRecorder(&macros.recorder());
        frame.macros = &macros;
        frame.view = &view;
        inner.router = &router;
        inner.macros = &macros;
        runner.setEditorBuiltins(&inner);
        // open() comes last because it fills view.ed and inner.ed, which need the wiring above in
        // place.
        open({"first", "second"});
    }
    void TearDown() override { fs::remove_all(dir); }

    void open(const std::vector<std::string>& lines) {
        // The editor holds a reference to the document, so it is destroyed before the document it
        // refers to is replaced.
        ed.reset();
        doc = std::make_unique<Document>(env);
        for (const std::string& l : lines) doc->lines().appendText(l);
        editing::EditorHooks hooks;
        // These hooks are how editor commands and typed characters reach the recorder.
        hooks.recordCommand = [this](CommandId id) { macros.recorder().reportCommand(id); };
        hooks.recordCharacter = [this](int code) { macros.recorder().reportCharacter(code); };
        ed = std::make_unique<editing::Editor>(*doc, editing::EditorSettings{}, hooks);
        view.ed = ed.get();
        inner.ed = ed.get();
    }
    std::string text() const {
        std::string out;
        for (const Line* l = doc->lines().first(); l; l = l->next())
            out += std::string(l->content()) + (l->next() ? "\n" : "");
        return out;
    }
    MacroFilePrompt answer(const fs::path& p) {
        return [p] { return std::optional<std::string>(p.string()); };
    }
    std::string read(const fs::path& p) {
        std::ostringstream s;
        s << std::ifstream(p).rdbuf();
        return s.str();
    }
    void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
    // Saves through a prompt that answers m.tns and returns the file's text; a refused save fails
    // the test.
    std::string saved() {
        EXPECT_TRUE(macros.save(host, answer(dir / "m.tns")));
        return read(dir / "m.tns");
    }

    // Members are built in the order declared, so table comes before router and macros, and host
    // and shared come before runner, which are all built from them.
    fs::path dir;
    tirn::testing::FakeHost host;
    CommandTable table;
    CommandRouter router{table, host};
    KeyMacros macros{table};
    MacroFrame frame;
    EditorView view;
    DocumentEnvironment env;
    std::unique_ptr<Document> doc;
    std::unique_ptr<editing::Editor> ed;
    script::ScriptShared shared;
    script::ScriptRunner runner{host, shared, script::ScriptFolders{"/nonexistent", "/nonexistent"}, 1252};
    PlaybackBuiltins inner;
};

// Every saved macro starts with this header, followed by one tab-indented line per step and End.
constexpr const char* kHeader =
    "'--------------------------------------\n"
    "'  Tirn Key Macro                      \n"
    "'--------------------------------------\n"
    "Main()\n";

TEST_F(KeyMacroTest, TypedTextAndDeleteLineSaveAsTheirSourceLinesAndPlayBack) {
    router.executeById(CommandId::RecordKey);
    // While recording, RecordKey is checked and PlayKey is disabled.
    EXPECT_TRUE(macros.stateOf(CommandId::RecordKey)->checked);
    EXPECT_FALSE(macros.stateOf(CommandId::PlayKey)->enabled);
    for (char c : std::string("abc")) ed->typeCharacter(c);
    router.executeById(CommandId::DeleteLine);
    router.executeById(CommandId::RecordKey);
    // The typed "abc" went into the first line, and DeleteLine then removed that line.
    ASSERT_EQ(text(), "second");
    EXPECT_TRUE(macros.stateOf(CommandId::SaveMacro)->enabled);

    // Typed characters are saved as InputChar calls with the hex code, and commands without values
    // as Command calls with the name.
    EXPECT_EQ(saved(), std::string(kHeader) +
                           "\tInputChar(&H61)\n\tInputChar(&H62)\n\tInputChar(&H63)\n\tCommand(\"DeleteLine\")\nEnd\n");

    // A new document: playback types "abc" into "one", then deletes that line, which leaves
    // "two\nthree".
    open({"one", "two", "three"});
    macros.play(runner);
    EXPECT_EQ(text(), "two\nthree");
    EXPECT_EQ(macros.state(), MacroState::Idle);
    ASSERT_FALSE(inner.statesSeen.empty());
    // The very first built-in call already sees the Playing state.
    EXPECT_EQ(inner.statesSeen.front(), MacroState::Playing);
    EXPECT_TRUE(runner.residents().empty());
}

TEST_F(KeyMacroTest, ValuesSurviveSaveAndLoadAndRunTheSameCalls) {
    // A quote, a tab and a long run of characters must all survive quoting in the source and in
    // the image.
    const std::string awkward = "say \"hi\"\tnow" + std::string(300, 'x');
    macros.toggleRecording();
    MacroRecorder& r = macros.recorder();
    r.reportArguments(CommandId::Replace, {std::string("a\"b"), awkward, std::string("iw")});
    // Integers reported for Sort are saved as True/False, while those for Convert stay numbers, as
    // the expected source below shows.
    r.reportArguments(CommandId::EditSort, {1, 0, 1, std::string(",")});
    r.reportArguments(CommandId::JumpLine, {42, 1});
    r.reportArguments(CommandId::EditConvert, {1, 0, 2, 3});
    r.reportArguments(CommandId::Shell, {std::string("ls -l"), std::string("O")});
    r.reportArguments(CommandId::ShellMenu, {3});
    macros.toggleRecording();
    const std::string source = saved();
    EXPECT_NE(source.find("\tSort(True, False, True, \",\")\n\tJumpLine(42, True)\n"
                          "\tConvert(1, 0, 2, 3)\n\tShellCmd(\"ls -l\", \"O\")\n\tShellMenu(3)\n"),
              std::string::npos);

    macros.play(runner);
    // These calls come from playing the recorded image and are compared with the calls from
    // playing the loaded source.
    const std::vector<std::string> recorded = inner.calls;
    ASSERT_EQ(recorded.size(), 6u);
    EXPECT_EQ(recorded[0], "REPLACE [a\"b] [" + awkward + "] [iw]");

    ASSERT_TRUE(macros.load(host, answer(dir / "m.tns"), runner.folders(), 1252));
    inner.calls.clear();
    macros.play(runner);
    EXPECT_EQ(inner.calls, recorded);

    // A loaded macro is not a recorded one: it is not saved again.
    fs::remove(dir / "again.tns");
    // The file was removed first, so its absence afterwards proves that nothing was written.
    EXPECT_FALSE(macros.save(host, answer(dir / "again.tns")));
    EXPECT_EQ(host.shown.back().text, "You can save only a macro which is recorded as a key macro.");
    EXPECT_FALSE(fs::exists(dir / "again.tns"));
    EXPECT_FALSE(macros.stateOf(CommandId::SaveMacro)->enabled);
}

TEST_F(KeyMacroTest, DoubleByteCharacterTypedInTwoBytesIsRecordedAsOneCode) {
    // Set before open() below, which builds the document from env.
    env.settings = DocumentSettings::defaults(932);
    open({""});
    macros.toggleRecording();
    ed->typeCharacter(0x82);   // the lead byte waits for its trail
    ed->typeCharacter(0xA0);
    macros.toggleRecording();
    ASSERT_EQ(text(), "\x82\xA0");
    // The two bytes are saved as one InputChar with their combined code.
    EXPECT_EQ(saved(), std::string(kHeader) + "\tInputChar(&H82a0)\n" + "End\n");
    open({"x"});
    macros.play(runner);
    EXPECT_EQ(text(), "\x82\xA0x");
}

// An empty recording changes nothing on playback and saves as the header followed by End.
TEST_F(KeyMacroTest, EmptyRecordingPlaysNothingAndSavesBareMain) {
    macros.toggleRecording();
    macros.toggleRecording();
    macros.play(runner);
    EXPECT_EQ(text(), "first\nsecond");
    EXPECT_EQ(saved(), std::string(kHeader) + "End\n");
}

TEST_F(KeyMacroTest, WhatIsRecordedAndWhatIsNot) {
    macros.toggleRecording();
    router.executeById(CommandId::CsrDown);                 // no values: by name
    router.executeById(CommandId::Replace);                 // dialog cancelled: reported nothing
    router.executeById(CommandId::CsrUp);                   // not carried out: not recorded
    macros.play(runner);                                    // PlayKey while recording: nothing
    // A step reported before a command is saved ahead of it: SelectBegin, then CsrRight.
    macros.recorder().commandStarted(CommandId::CsrRight);  // Shift+Right starts a selection
    macros.recorder().reportStepBefore(CommandId::SelectBegin);
    macros.recorder().commandEnded(CommandId::CsrRight, true);
    macros.recorder().commandStarted(CommandId::SearchFwd); // values reported on the way
    macros.recorder().reportArguments(CommandId::SearchFwd, {std::string("x"), std::string("")});
    // Characters typed inside a command are not saved as InputChar; reported values turn SearchFwd
    // into FindFor.
    macros.recorder().reportCharacter('q');                 // the command's own typing
    macros.recorder().commandEnded(CommandId::SearchFwd, true);
    macros.toggleRecording();
    // The play call made while recording ran no built-in calls.
    EXPECT_TRUE(inner.calls.empty());
    EXPECT_EQ(saved(), std::string(kHeader) + "\tCommand(\"CsrDown\")\n\tCommand(\"SelectBegin\")\n"
                                               "\tCommand(\"CsrRight\")\n\tFindFor(\"x\", \"\")\nEnd\n");

    // RecordKey while playing does nothing.
    macros.recorder().setState(MacroState::Playing);
    // With the state forced to Playing, toggling does nothing, RecordKey is disabled and PlayKey
    // is checked.
    macros.toggleRecording();
    EXPECT_EQ(macros.state(), MacroState::Playing);
    EXPECT_FALSE(macros.stateOf(CommandId::RecordKey)->enabled);
    EXPECT_TRUE(macros.stateOf(CommandId::PlayKey)->checked);
}

// For a plain text file, a large noisy .tns, a .tnx that starts with "Tirn" but is not a valid
// image, and a missing file, each load fails, shows a message and keeps the recorded image.
TEST_F(KeyMacroTest, FilesThatAreNotMacrosLeaveTheMacroAsItWas) {
    macros.toggleRecording();
    ed->typeCharacter('z');
    macros.toggleRecording();
    const std::vector<uint8_t> before = macros.image();

    write(dir / "notes.txt", "Dear diary,\nthis is no script.\n");
    std::string huge(10 << 20, '\0');
    // Bytes from multiplying the index modulo 251 fill the file with varied content.
    for (size_t i = 0; i < huge.size(); ++i) huge[i] = char(i * 7919 % 251);
    write(dir / "huge.tns", huge);
    write(dir / "big.tnx", "Tirn" + std::string(10 << 20, '\x7f'));   // a compiled image that is not valid
    for (const char* name : {"notes.txt", "huge.tns", "big.tnx", "missing.tns"}) {
        const size_t shown = host.shown.size();
        EXPECT_FALSE(macros.load(host, answer(dir / name), runner.folders(), 1252)) << name;
        // Each failure must add at least one shown message.
        EXPECT_GT(host.shown.size(), shown) << name;
        EXPECT_EQ(macros.image(), before) << name;
    }
    // A prompt that gives no path also makes the load fail.
    EXPECT_FALSE(macros.load(host, [] { return std::optional<std::string>(); }, runner.folders(), 1252));
}

}  // namespace
}  // namespace tirn::commands
