// The editor's script built-ins against real documents: the view built-ins in
// both memory forms, line handles, commands by name, find with the current
// options, menus, and bad input that must leave the editor as it was.
#include "editor_fixture.h"

#include "core/script/builtin_table.h"

namespace tirn::script::editor::testing {
namespace {

// UTF-8 text in code page 932, for script sources and expectations.
std::string sjis(std::string_view utf8) {
    std::string out;
    CodePageConverter(932).fromUtf8(utf8, out);
    return out;
}

struct ViewCase {
    const char* name;
    const char* body;    // UTF-8; turned into code page 932 for the script
    const char* shown;   // what MsgBox showed
    const char* text;    // the document afterwards
};

const ViewCase kViewCases[] = {
    {"word", "GotoThere(1, 6)\nMsgBox(GetCursorWord())", "def", "abc def\n日本"},
    {"double-byte char", "GotoThere(2, 3)\nMsgBox(Hex(GetCurrentChar()))", "967b", "abc def\n日本"},
    {"column after a wide char", "GotoThere(2, 3)\nInsertString(\"語\")", "", "abc def\n日語本"},
    {"insert", "GotoThere(1, 4)\nInsertString(\"XY\")", "", "abcXY def\n日本"},
    {"typed", "GotoThere(2, 1)\nInputChar(Asc(\"Q\"))\nInputChar(&H8CEA)", "", "abc def\nQ語日本"},
    {"typed line end", "GotoThere(1, 4)\nInputChar(13)", "", "abc\n def\n日本"},
    {"selection", "Command(\"SelectAll\")\nMsgBox(GetSelected())", "abc def\n日本", "abc def\n日本"},
    {"delete selection", "Command(\"SelectAll\")\nDelSelect()", "", ""},
    {"cancelled selection", "Command(\"SelectAll\")\nSelectCancel()\nDelSelect()", "", "abc def\n日本"},
    {"modified flag", "MsgBox(Str(IsModified()))\nSetModified(1)\nMsgBox(Str(IsModified()))", "0|1",
     "abc def\n日本"},
    {"caret properties", "GotoThere(2, 3)\nMsgBox(Str(.LineNoL) + \",\" + Str(.Column) + \",\" + Str(.TotLine))", "2,3,2",
     "abc def\n日本"},
    {"load line", "MsgBox(LoadThisLine(GetThisLine(2)) + LoadThisLine(0))", "日本abc def", "abc def\n日本"},
    {"save line", "SaveThisLine(GetThisLine(2), \"語\" + LoadThisLine(GetThisLine(2)))", "", "abc def\n語日本"},
};

TEST_F(EditorScriptTest, ViewBuiltinsInBothMemoryForms) {
    for (const bool utf8 : {false, true}) {
        for (const ViewCase& c : kViewCases) {
            SCOPED_TRACE(std::string(c.name) + (utf8 ? " (UTF-8)" : " (Shift_JIS)"));
            window.open({"abc def", "日本"}, 932, utf8);
            EXPECT_EQ(run(sjis(c.body), 932), c.shown);   // MsgBox shows UTF-8
            EXPECT_EQ(window.text(), c.text);
        }
    }
}

TEST_F(EditorScriptTest, LineHandlesWalkMarkAndGoStale) {
    window.open({"one", "two", "three"}, 1252, false);
    EXPECT_EQ(run("Dim h, s$\nh = GetTopLine()\nWhile h <> 0\ns = s + LoadThisLine(h) + \",\"\nh = GetNext(h)\nWend\n"
                  "MsgBox(s)\nh = GetThisLine(3)\nSetMark(1, h)\nMsgBox(Str(IsMarked(h)) + Str(GetNextMark(GetTopLine()) = h))\n"
                  "MsgBox(Str(GetPrev(GetTopLine())) + Str(GetNext(h)) + Str(GetCount(h)))"),
              "one,two,three,|11|001");
    EXPECT_TRUE(window.doc->lines().last()->bookmarked());
    // A line deleted by a command: its handle answers 0 and "" and changes nothing.
    window.doc->setModified(false);
    EXPECT_EQ(run("Dim h\nh = GetThisLine(2)\nGotoThere(2, 1)\nCommand(\"DeleteLine\")\n"
                  "MsgBox(\"[\" + LoadThisLine(h) + \"]\" + Str(GetNext(h)) + Str(IsMarked(h)) + Str(SaveThisLine(h, \"x\")))\n"
                  "SetMark(1, h)"),
              "[]000");
    EXPECT_EQ(window.text(), "one\nthree");
    // Another document: handles of the first are stale.
    EXPECT_EQ(run("Dim h\nh = GetTopLine()\nMsgBox(Str(h <> 0))"), "1");
    window.open({"other"}, 1252, false);
    EXPECT_EQ(run("MsgBox(Str(GetNext(1)) + Str(GetNext(2)) + LoadThisLine(1))"), "00");
}

TEST_F(EditorScriptTest, UnchangedLineOfUtf8DocumentIsNotWritten) {
    // Greek is not in code page 1252: the script sees "?" and writes the line back.
    window.open({"αβγ x", "plain"}, 1252, true);
    EXPECT_EQ(run("Dim h\nh = GetTopLine()\nMsgBox(LoadThisLine(h))\nSaveThisLine(h, LoadThisLine(h))\n"
                  "SaveThisLine(GetNext(h), LoadThisLine(GetNext(h)) + \"!\")"),
              "??? x");
    EXPECT_EQ(window.text(), "αβγ x\nplain!");
    EXPECT_FALSE(window.doc->lines().first()->modified());
    // The change is one undo step.
    window.editorInStep();
    window.editor->undo();
    window.editorDone(true);
    EXPECT_EQ(window.text(), "αβγ x\nplain");
}

TEST_F(EditorScriptTest, CommandsByNameAndUnknownOnes) {
    window.open({"a", "b"}, 1252, false);
    EXPECT_EQ(run("Command(\"DeleteLine\")\nCommand(\"NoSuchCommand\")\nMsgBox(\"on\")"),
              "Function \"NoSuchCommand\" is not found.|on");
    EXPECT_EQ(window.text(), "b");
    EXPECT_GE(window.messagesProcessed, 2);
    // An id in no table reaches no handler: the router says so and nothing runs.
    EXPECT_EQ(window.router()->executeById(commands::CommandId(58449)), commands::ExecResult::Unhandled);
    EXPECT_EQ(window.text(), "b");
}

TEST_F(EditorScriptTest, FindTakesTheCurrentOptionsWhenGivenNone) {
    window.open({"abc"}, 1252, false);
    context.settings.FindOption = "IW";
    EXPECT_EQ(run("MsgBox(Str(FindFor(\"b\", \"\")))"), "1");
    ASSERT_TRUE(window.searched);
    EXPECT_EQ(window.searched->pattern, "b");
    EXPECT_EQ(window.searched->letters, "IW");
    EXPECT_EQ(run("FindFor(\"c\", \"R\")\nMsgBox(.FindOpt)"), "IW");
    EXPECT_EQ(window.searched->letters, "R");
    EXPECT_FALSE(context.find.pendingFind);  // nothing is left for the next find
}

TEST_F(EditorScriptTest, ParagraphBuiltinsPassTheirValues) {
    // A stream selection takes the lines it covers up to the line it ends on.
    window.open({"b", "A", "c", ""}, 1252, false);
    EXPECT_EQ(run("Command(\"SelectAll\")\nSort(1, 1, 0, \"\")"), "");
    EXPECT_EQ(window.text(), "c\nb\nA\n");
    EXPECT_EQ(run("Command(\"SelectAll\")\nConvert(1, 0, 0, 2)\nCommand(\"SelectAll\")\nAddString(\"-\", 1)"), "");
    EXPECT_EQ(window.text(), "C-\nB-\nA-\n");
}

TEST_F(EditorScriptTest, MenusAreKeptByHandle) {
    window.open({"x"}, 1252, false);
    window.menuChoice = 12;
    EXPECT_EQ(run("Dim m, s\nm = NewMenu()\nAddMenuItem(m, \"One\", 11)\nAddMenuItem(m, \"\", -1)\n"
                  "s = AddMenuItem(m, \"More\", 0)\nAddMenuItem(s, \"Two\", 12)\n"
                  "MsgBox(GetMenuItem(m, 12) + Str(DoMenu(m)))\nDiscardMenu(m)\n"
                  "MsgBox(\"[\" + GetMenuItem(s, 12) + \"]\" + Str(DoMenu(m)))"),
              "Two12|[]-1");
    ASSERT_EQ(window.shownMenus.size(), 1u);
    EXPECT_EQ(window.shownMenus[0].size(), 3u);
    EXPECT_EQ(window.shownMenus[0][1].kind, MenuRow::Separator);
}

// Every editor built-in with no document open, and again with arguments of
// the wrong type: messages at most, the run goes on, nothing is opened.
TEST_F(EditorScriptTest, BadInputAndNoDocumentNeverStopTheEditor) {
    for (const BuiltinInfo& b : builtinTable()) {
        if (!b.needsEditor || b.number == 102 /* RUN */) continue;
        for (const bool swapped : {false, true}) {
            SCOPED_TRACE(std::string(b.name) + (swapped ? " swapped" : ""));
            std::string call = std::string(b.name) + "(";
            for (const char* a = b.args; *a; ++a) {
                const bool text = (*a == 'S') != swapped;
                call += std::string(a == b.args ? "" : ", ") + (text ? "\"\"" : "0");
            }
            call += ")";
            const std::string shown = run(call + "\nMsgBox(\"after\")");
            EXPECT_NE(shown.find("after"), std::string::npos) << shown;
            EXPECT_EQ(shown.find("stop:"), std::string::npos) << shown;
        }
    }
    EXPECT_TRUE(window.opened.empty());
}

TEST_F(EditorScriptTest, HugeTextsAreCutAtTheLineLimit) {
    window.open({"x", "y"}, 1252, false);
    EXPECT_EQ(run("Dim s$, i\ns = Space(70000)\nSaveThisLine(GetTopLine(), s)\nMsgBox(Str(Len(LoadThisLine(GetTopLine()))))\n"
                  "GotoThere(2, 1)\nInsertString(s)\nMsgBox(Str(.TotLine))"),
              "65534|3");
    EXPECT_EQ(window.doc->lines().lineCount(), 3u);
}

}  // namespace
}  // namespace tirn::script::editor::testing
