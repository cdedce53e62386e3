// The editor's properties, SENDKEYS sequences and SHELL command lines.
#include "editor_fixture.h"

#include <algorithm>

#include "core/script/builtin_table.h"
#include "core/script/editor/send_keys.h"
#include "core/script/editor/shell_start.h"

namespace tirn::script::editor::testing {
namespace {

// Sorting the editor names together with the five shared ones and checking adjacent pairs finds
// any duplicate; the sorted list must then equal the property table's names exactly, and no
// mirrored key may be unknown.
TEST(EditorProperties, TheTableCoversEveryPropertyAndKnowsEveryKey) {
    std::vector<std::string> names = editorPropertyNames();
    for (const char* shared : {"TIRNSTATE", "PARMA", "PARMB", "PARMSTRA", "PARMSTRB"}) names.emplace_back(shared);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    std::vector<std::string> all;
    for (const PropertyInfo& p : propertyTable()) all.emplace_back(p.name);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(names, all);
    EXPECT_TRUE(unknownMirroredKeys().empty());
}

TEST_F(EditorScriptTest, PropertiesReadAndWriteWhatTheyMirror) {
    window.open({"abc", "de"}, 1252, false);
    context.settings.TabDisplay = 1;
    context.settings.AutoSaveSec = 10;
    // Each write is read back as stored: .TabDisp 5 reads 1, .AutoSaveS 99999 reads 3600, and
    // .Tabs 40 reads 16.
    EXPECT_EQ(run(".TabDisp = 5\n.AutoSaveS = 99999\n.AutoInd = 1\n.Tabs = 40\n.TxtColor = RGB(1, 2, 3)\n"
                  "MsgBox(Str(.TabDisp) + \",\" + Str(.AutoSaveS) + \",\" + Str(.AutoInd) + \",\" + Str(.Tabs) + \",\" + "
                  "Hex(.TxtColor))"),
              "1,3600,1,16,30201");
    EXPECT_EQ(context.settings.TabDisplay, 1);       // a truth value is stored as 1
    EXPECT_EQ(context.settings.AutoSaveSec, 3600);   // held to the setting's range
    EXPECT_TRUE(window.doc->editing.autoIndent);     // the document's own copy
    EXPECT_EQ(window.doc->editing.tabWidth, 16);
    // Writing view options tells the window at least once.
    EXPECT_GT(window.optionChanges, 0);
    // The frame's bars follow theirs.
    EXPECT_EQ(run(".Toolbar2 = 0\nMsgBox(Str(.TotLine) + Str(.Toolbar2) + Str(.StatBar) + Str(.DocNum))"),
              "2011");
    // Writing .Toolbar2 reaches the window's record of its bars.
    EXPECT_FALSE(window.bars[int(Bar::ToolBar2)]);
    // HomePath is the first folder the fixture gives the built-ins.
    EXPECT_EQ(run(".FileName = \"b.txt\"\nMsgBox(.FileName + \",\" + .HomePath + \",\" + Str(.Hwnd <> 0))"),
              "b.txt,/home/,1");
}

TEST_F(EditorScriptTest, PropertiesWithoutADocumentAnswerNothing) {
    // With no document both writes are dropped, and the reads give 0, an empty path and no
    // document count.
    EXPECT_EQ(run(".AutoInd = 1\n.Cols = 50\nMsgBox(Str(.AutoInd) + Str(.Cols) + \"[\" + .PathName + \"]\" + Str(.DocNum))"),
              "00[]0");
}

struct KeysCase {
    const char* keys;
    std::vector<KeyStroke> strokes;   // empty: a syntax error plays nothing
    bool error = false;
};

TEST(SendKeys, SequencesBecomeStrokes) {
    using K = KeyStroke;
    // The error cases are an unknown key name, an unclosed brace or parenthesis, a count of zero,
    // and a count past the event limit.
    const KeysCase cases[] = {
        {"aB1", {K{'A', false, false, false, 'a'}, K{'B', true, false, false, 'B'}, K{'1', false, false, false, '1'}}},
        {"^s~", {K{'S', false, true, false, 0}, K{13, false, true, false, 0}}},
        {"+(ab)c", {K{'A', true, false, false, 'A'}, K{'B', true, false, false, 'B'}, K{'C', false, false, false, 'c'}}},
        {"{Left 2}{}}", {K{37, false, false, false, 0}, K{37, false, false, false, 0}, K{0xDD, true, false, false, '}'}}},
        {"{enter}{+}", {K{13, false, false, false, '\r'}, K{0xBB, true, false, false, '+'}}},
        {"{Nope}", {}, true},
        {"{Left", {}, true},
        {"(ab", {}, true},
        {"{a 0}", {}, true},
        {"{a 3000}", {}, true},   // more than 4096 key events
    };
    for (const KeysCase& c : cases) {
        SCOPED_TRACE(c.keys);
        const auto strokes = parseSendKeys(c.keys);
        // An error yields no value at all, never a partial list.
        ASSERT_EQ(strokes.has_value(), !c.error);
        if (strokes) {
            EXPECT_EQ(*strokes, c.strokes);
        }
    }
}

TEST_F(EditorScriptTest, SendKeysPlaysOnlyWholeSequences) {
    window.open({"x"}, 1252, false);
    // The bad sequence is refused whole, so only the two strokes of "ab" are played.
    EXPECT_EQ(run("SendKeys(\"ab\", 1)\nSendKeys(\"{Bad}\", 0)\nMsgBox(Str(IsKeyPressed(16)) + KeyToCmd(&H46, &H20))"),
              "1SearchFwd");
    ASSERT_EQ(window.played.size(), 1u);
    EXPECT_EQ(window.played[0].size(), 2u);
}

TEST(Shell, StartedProgramsAndFailuresHaveTheirCodes) {
    // A missing program and a missing document both report not found; the shell's true command
    // with an argument starts.
    EXPECT_EQ(startShell("/no/such/program --flag"), kShellNotFound);
    EXPECT_EQ(startShell("/no/such/document.txt"), kShellNotFound);
    EXPECT_EQ(startShell("true 1"), kShellStarted);
}

}  // namespace
}  // namespace tirn::script::editor::testing
