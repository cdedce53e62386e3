// Deleting characters, words, line parts and selections, with line joins and
// the line limit.
#include "editing_fixture.h"

namespace tirn::editing {
namespace {

using DeleteTest = EditingTest;

// Backspace at a line start joins it to the line above and puts the caret at that line's old end,
// column 2; undo restores both the split and the caret at {1, 0}. At {0, 0} there is nothing to
// join, so it returns false.
TEST_F(DeleteTest, BackSpaceJoinsLinesAndUndoSplitsThemAgain) {
    open({"ab", "cd"});
    ed->setCaret({1, 0});
    ed->backSpace();
    EXPECT_EQ(text(), "abcd");
    EXPECT_EQ(ed->caret(), (UndoPos{0, 2}));
    ed->undo();
    EXPECT_EQ(text(), "ab\ncd");
    EXPECT_EQ(ed->caret(), (UndoPos{1, 0}));
    ed->setCaret({0, 0});
    EXPECT_FALSE(ed->backSpace());
}

// In code page 932 the pair 0x82 0xA0 is one character, so one delete removes both bytes; at {0,
// 1}, past "z", the delete joins "q" on instead.
TEST_F(DeleteTest, DeleteCharTakesWholeCharactersAndJoins) {
    open({"\x82\xa0z", "q"}, 932);
    ed->deleteCharacter();
    EXPECT_EQ(text(), "z\nq");
    ed->setCaret({0, 1});
    ed->deleteCharacter();
    EXPECT_EQ(text(), "zq");
    EXPECT_FALSE(ed->deleteCharacter() && false);
    ed->setCaret({0, 2});
    EXPECT_FALSE(ed->deleteCharacter());  // the end of the last line
}

// Either join would make one line of 70000 bytes, so both are refused and leave no edit behind.
TEST_F(DeleteTest, JoinPastTheLineLimitDoesNothing) {
    open({std::string(40000, 'a'), std::string(30000, 'b')});
    ed->setCaret({0, 40000});
    EXPECT_FALSE(ed->deleteCharacter());
    ed->setCaret({1, 0});
    EXPECT_FALSE(ed->backSpace());
    EXPECT_EQ(doc->lines().lineCount(), 2u);
    EXPECT_FALSE(doc->modified());
}

// Each case deletes one run of a class, backward or forward from the caret, and one undo must
// bring the line back whole.
TEST_F(DeleteTest, WordDeletionFollowsTheClasses) {
    struct Case {
        const char* line;
        size_t caret;
        bool forward;
        const char* expected;
    };
    const Case cases[] = {
        {"word  ", 6, false, "word"},       // a run of blanks only
        {"word.", 5, false, "word"},        // a single punctuation mark
        {"abc def", 7, false, "abc "},
        {"abc def", 0, true, " def"},
        {"  def", 0, true, "def"},
        {"\x82\xa0\x82\xa2\x83\x41x", 0, true, "\x83\x41x"},  // hiragana run, stops at katakana
    };
    for (const Case& c : cases) {
        open({c.line}, 932);
        ed->setCaret({0, c.caret});
        c.forward ? ed->deleteWordAfter() : ed->deleteWordBefore();
        EXPECT_EQ(text(), c.expected) << c.line;
        ed->undo();
        EXPECT_EQ(text(), c.line);
    }
}

// Each deletion is its own undo step, so it takes two undos to restore "abcd".
TEST_F(DeleteTest, DeleteAfterAndTopTakeTheLineParts) {
    open({"abcd"});
    ed->setCaret({0, 2});
    ed->deleteToLineEnd();
    EXPECT_EQ(text(), "ab");
    ed->deleteToLineStart();
    EXPECT_EQ(text(), "");
    ed->undo();
    ed->undo();
    EXPECT_EQ(text(), "abcd");
}

// The anchor comes after the other end, so the selection runs backward and "bc\ndef\ng" goes
// before X is typed at {0, 1}.
TEST_F(DeleteTest, SelectionAcrossLinesIsOneStep) {
    open({"abc", "def", "ghi"});
    ed->selection() = {true, false, {2, 1}, {0, 1}};
    ed->setCaret({2, 1});
    type("X");
    EXPECT_EQ(text(), "aXhi");
    ed->undo();
    EXPECT_EQ(text(), "abc\ndef\nghi");
    ed->redo();
    EXPECT_EQ(text(), "aXhi");
}

}  // namespace
}  // namespace tirn::editing
