// Typing: insert and overwrite modes, double-byte characters, control codes,
// the input method, string insertion and the line limit, with their undo steps.
#include "editing_fixture.h"

namespace tirn::editing {
namespace {

using TypingTest = EditingTest;

TEST_F(TypingTest, TypedCharactersUndoBackToNotModified) {
    open({"xy"});
    ed->setCaret({0, 1});
    type("abc");
    EXPECT_EQ(text(), "xabcy");
    EXPECT_TRUE(doc->modified());
    EXPECT_TRUE(doc->lines().first()->modified());
    ASSERT_TRUE(ed->undo());
    EXPECT_EQ(text(), "xaby");  // one step per character
    undoAll();
    EXPECT_EQ(text(), "xy");
    EXPECT_FALSE(doc->modified());
    EXPECT_FALSE(doc->lines().first()->modified());
    EXPECT_EQ(ed->caret(), (UndoPos{0, 1}));
    while (ed->redo()) {}
    EXPECT_EQ(text(), "xabcy");
    EXPECT_TRUE(doc->modified());
    EXPECT_TRUE(doc->lines().first()->modified());  // redo marks lines again
}

TEST_F(TypingTest, RepeatCountIsOneStep) {
    open({""});
    ed->typeCharacter('z', 4);
    EXPECT_EQ(text(), "zzzz");
    ed->undo();
    EXPECT_EQ(text(), "");
}

TEST_F(TypingTest, UndoAfterSaveReturnsToTheSavedPointOnly) {
    open({""});
    type("ab");
    doc->undoHistory.markSaved(true);  // UndoReset after a save
    doc->setModified(false);
    type("c");
    ASSERT_TRUE(ed->undo());
    EXPECT_FALSE(doc->modified());
    EXPECT_FALSE(ed->undo());  // the history was cleared by the save
    EXPECT_EQ(text(), "ab");
}

TEST_F(TypingTest, SaveWithoutResetMovesTheSavedPoint) {
    open({""});
    type("ab");
    doc->setModified(false);  // what a save leaves behind
    ed->undo();
    EXPECT_TRUE(doc->modified());
    ed->undo();
    EXPECT_TRUE(doc->modified());  // the text before the save differs from the file
    ed->redo();
    ed->redo();
    EXPECT_FALSE(doc->modified());
}

TEST_F(TypingTest, UndoLimitTruncationKeepsTheDocumentModified) {
    settings.undoLimitKb = 1;
    open({""});
    ed->insertString(std::string(700, 'a'));
    ed->insertString(std::string(700, 'b'));
    ed->insertString(std::string(700, 'c'));
    undoAll();
    EXPECT_EQ(text(), std::string(700, 'a'));
    EXPECT_TRUE(doc->modified());
}

TEST_F(TypingTest, DoubleByteLeadWaitsForItsTrail) {
    open({"ab"}, 932);
    ed->setCaret({0, 1});
    ed->typeCharacter(0x82);
    EXPECT_EQ(text(), "ab");
    ed->typeCharacter(0xA0);
    EXPECT_EQ(text(), "a\x82\xa0" "b");
    EXPECT_EQ(ed->caret().offset, 3u);
    ed->undo();
    EXPECT_EQ(text(), "ab");
}

TEST_F(TypingTest, OverwriteKeepsTheColumnsToTheRight) {
    struct Case {
        const char* line;
        int code;
        const char* expected;
    };
    const Case cases[] = {
        {"ab", 'x', "xb"},
        {"\x82\xa0z", 'x', "x z"},                  // single over the first half of a double
        {"abz", 0x82A2, "\x82\xa2z"},               // double over two singles
        {"a", 0x82A2, "\x82\xa2"},                  // only one when the second is the line end
        {"a\x82\xa0z", 0x82A2, "\x82\xa2 z"},       // single + double: one space for the half
        {"\x82\xa0z", 0x82A2, "\x82\xa2z"},         // double over double
    };
    for (const Case& c : cases) {
        open({c.line}, 932);
        editingShared().insertMode = false;
        ed->insertCharacter(c.code);
        EXPECT_EQ(text(), c.expected) << c.line;
        EXPECT_EQ(ed->caret().offset, c.code > 255 ? 2u : 1u);
        ed->undo();
        EXPECT_EQ(text(), c.line);
        ed->redo();
        EXPECT_EQ(text(), c.expected) << c.line;
    }
}

TEST_F(TypingTest, ControlCodeInputInsertsTheControlByte) {
    open({"ab"});
    ed->setCaret({0, 1});
    ed->beginControlCodeInput();
    type("m");
    EXPECT_EQ(text(), "a\rb");
    EXPECT_EQ(doc->lines().lineCount(), 1u);
    type("\x01");  // plain control characters are not typed
    EXPECT_EQ(text(), "a\rb");
}

TEST_F(TypingTest, FullLineRefusesTheWholeInsertion) {
    int beeps = 0;
    hooks.beep = [&] { ++beeps; };
    open({std::string(kMaxLineText, 'a')}, 932);
    type("x");
    EXPECT_EQ(doc->lines().first()->length(), kMaxLineBytes);
    open({std::string(kMaxLineText - 1, 'a')}, 932);
    ed->setCaret({0, kMaxLineText - 1});
    ed->insertCharacter(0x82A0);  // two bytes where one is free
    EXPECT_EQ(text(), std::string(kMaxLineText - 1, 'a'));
    EXPECT_FALSE(doc->modified());
    EXPECT_EQ(beeps, 2);
}

TEST_F(TypingTest, InputMethodTextIsConvertedPerCharacter) {
    int beeps = 0;
    hooks.beep = [&] { ++beeps; };
    open({""}, 932);
    ed->inputText("\xe3\x81\x82\xf0\x9f\x98\x80" "a");  // hiragana a, an emoji, "a"
    EXPECT_EQ(text(), "\x82\xa0" "a");
    EXPECT_EQ(beeps, 1);
}

TEST_F(TypingTest, InputMethodTextIntoUtf8IsOneStep) {
    open({""});
    doc->characterCode = CharacterCode::Utf8;
    ed->inputText("\xe6\x97\xa5\xe6\x9c\xac");
    EXPECT_EQ(text(), "\xe6\x97\xa5\xe6\x9c\xac");
    ed->undo();
    EXPECT_EQ(text(), "");
}

TEST_F(TypingTest, InsertStringSplitsLinesAsOneStep) {
    open({"<>"});
    ed->setCaret({0, 1});
    ed->insertString("a\r\nb\rc\nd");
    EXPECT_EQ(text(), "<a\nb\rc\nd>");
    EXPECT_EQ(ed->caret(), (UndoPos{2, 1}));
    ed->undo();
    EXPECT_EQ(text(), "<>");
    EXPECT_EQ(doc->lines().lineCount(), 1u);
}

// A lead byte left alone before a line end would take the line end as its
// trail: it becomes a space; one at the very end waits for the next string.
TEST_F(TypingTest, InsertStringMendsLeadBytesCutOffByLineEnds) {
    const std::string runOf20(20, 'x');  // past one sixteen-byte step
    struct Case {
        std::string inserted, expected;
    };
    const Case cases[] = {
        {"a\x82\nb", "a \nb"},
        {"\x82\n", " \n"},                                          // at the very start
        {"\x82\x9f\nb", "\x82\x9f\nb"},                             // a whole pair whose trail looks like a lead
        {"\x82\x9f\x82\nb", "\x82\x9f \nb"},                        // a pair, then a lone lead
        {runOf20 + "\xe0\n" + runOf20 + "\x82\x9f\n" + runOf20 + "\xfc\n", runOf20 + " \n" + runOf20 + "\x82\x9f\n" + runOf20 + " \n"},
        {"a\n\n\x9f\r\nb", "a\n\n \nb"},                            // CR LF is one line end
    };
    for (const Case& c : cases) {
        open({""}, 932);
        ed->insertString(c.inserted);
        EXPECT_EQ(text(), c.expected) << c.inserted;
    }
    open({""}, 932);
    ed->insertString("ab\x82");  // the lead waits for the next string's first byte
    EXPECT_EQ(text(), "ab");
    ed->insertString("\xa0" "c");
    EXPECT_EQ(text(), "ab\x82\xa0" "c");
}

TEST_F(TypingTest, InsertStringBreaksAtTheLineLimit) {
    open({"ab"});
    ed->setCaret({0, 1});
    ed->insertString(std::string(kMaxLineText, 'x'));
    EXPECT_EQ(doc->lines().lineCount(), 2u);
    for (const Line* l = doc->lines().first(); l; l = l->next()) EXPECT_LE(l->length(), kMaxLineBytes);
    EXPECT_EQ(text().size(), kMaxLineText + 3);
    ed->undo();
    EXPECT_EQ(text(), "ab");
}

TEST_F(TypingTest, FreeCaretPadsToTheCaretColumn) {
    settings.freeCursor = true;
    settings.fillByTab = true;
    open({"ab"});
    ed->setCaret({0, 2}, 7);  // column 9 with tabs of 8
    type("x");
    EXPECT_EQ(text(), "ab\t x");
    ed->undo();
    EXPECT_EQ(text(), "ab");
}

TEST_F(TypingTest, SoftTabInsertsSpacesToTheNextStop) {
    open({"abc"});
    doc->editing.softTab = true;
    doc->editing.tabWidth = 4;
    ed->setCaret({0, 1});
    ed->insertTab();
    EXPECT_EQ(text(), "a   bc");
    doc->editing.softTab = false;
    ed->insertTab();
    EXPECT_EQ(text(), "a   \tbc");
}

TEST_F(TypingTest, RepeatOneCopiesTheWholeCharacter) {
    open({"\x82\xa0z"}, 932);
    ed->repeatCharacterAtCaret();
    EXPECT_EQ(text(), "\x82\xa0\x82\xa0z");
    EXPECT_EQ(ed->caret().offset, 2u);
}

TEST_F(TypingTest, RepeatRetypesTheLastInputNotADeletion) {
    open({""});
    type("x");
    ed->backSpace();
    type("y");
    ed->backSpace();
    ed->repeat();
    EXPECT_EQ(text(), "y");
}

TEST_F(TypingTest, WordPasteDecodesTheFindString) {
    hooks.findString = [] { return std::string("a\\tb\\x41\\Q"); };
    open({""});
    ed->insertFindString();
    EXPECT_EQ(text(), "a\tbAq");
    ed->undo();
    EXPECT_EQ(text(), "");
}

TEST_F(TypingTest, ReadOnlyChangesNothing) {
    open({"ab", "cd"});
    doc->setReadOnly(true);
    using C = CommandId;
    const C ids[] = {C::BackSpace, C::DeleteChar, C::InsertTab, C::ChangeCase, C::ChgCaseOne, C::DeleteAfter,
                     C::DeleteTop,  C::WordBS,     C::WordDel,   C::RepeatOne,  C::TimeStamp,  C::SplitLine,
                     C::DeleteLine, C::InsertAft,  C::InsertBef, C::DupLine,    C::PopLine,    C::Undo,
                     C::Redo,       C::Repeat};
    ed->setCaret({0, 1});
    for (CommandId id : ids) ed->runCommand(id);
    type("xyz");
    ed->inputText("q");
    ed->insertString("s");
    EXPECT_EQ(text(), "ab\ncd");
    EXPECT_FALSE(ed->commandEnabled(CommandId::Undo));
    EXPECT_TRUE(ed->runCommand(CommandId::MarkLine));  // bookmarks are not text
}

}  // namespace
}  // namespace tirn::editing
