// Box selections: their rows, the box buffer, deleting a box in one step and
// pasting the buffer as a column, padding short lines and growing the text.
#include "core/document/line.h"
#include "editing_fixture.h"
#include "tests/support/fake_host.h"

namespace tirn::editing {
namespace {

class BoxTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        env.host = &host;
        hooks.beep = [this] { host.beep(); };
    }
    void box(size_t top, size_t bottom, int left, int right) {
        EditSelection& s = ed->selection();
        s = {};
        s.active = s.box = true;
        s.anchor = {top, 0};
        s.other = {bottom, 0};
        s.leftColumn = left;
        s.rightColumn = right;
    }
    testing::FakeHost host;
};

TEST_F(BoxTest, RowsStopAtShortLinesAndWideCharactersAreNotCut) {
    open({"abcdef", "ab", "\x82\xa0\x82\xa2xy"}, 932);
    box(0, 2, 1, 4);
    // Column 1 falls inside the first double-byte character: the row takes it whole.
    EXPECT_EQ(ed->selectionText(), "bcd\nb\n\x82\xa0\x82\xa2\n");
    EXPECT_TRUE(ed->copy());
    EXPECT_FALSE(host.clipboardText());  // a box goes to the box buffer only
    EXPECT_EQ(editingShared().box.rows, (std::vector<std::string>{"bcd", "b", "\x82\xa0\x82\xa2"}));
    EXPECT_EQ(ed->caret(), (UndoPos{0, 1}));
}

TEST_F(BoxTest, DeleteTakesEachLineInOneUndoStep) {
    open({"abcdef", "ab", "abcdef"});
    box(0, 2, 1, 3);
    EXPECT_TRUE(ed->deleteSelection());
    EXPECT_EQ(text(), "adef\na\nadef");
    EXPECT_FALSE(ed->selection().active);
    EXPECT_EQ(ed->caret(), (UndoPos{0, 1}));
    EXPECT_TRUE(ed->undo());
    EXPECT_EQ(text(), "abcdef\nab\nabcdef");
    EXPECT_FALSE(ed->undo());
    EXPECT_TRUE(ed->redo());
    EXPECT_EQ(text(), "adef\na\nadef");
}

TEST_F(BoxTest, CutAndPasteElsewherePadsShortLinesAndGrowsTheText) {
    open({"12345", "ab", "x"});
    box(0, 1, 1, 3);
    EXPECT_TRUE(ed->cut());
    EXPECT_EQ(text(), "145\na\nx");
    ed->setCaret({2, 1}, 3);  // a free caret four columns into "x"
    EXPECT_TRUE(ed->boxPaste());
    EXPECT_EQ(text(), "145\na\nx   23\n    b");
    EXPECT_TRUE(ed->undo());
    EXPECT_EQ(text(), "145\na\nx");
}

TEST_F(BoxTest, PasteOnTheLastLineKeepsTheTextAfterTheCaret) {
    open({"abcd"});
    editingShared().box.rows = {"X", "Y"};
    editingShared().box.form = ed->heldForm();
    ed->setCaret({0, 2});
    EXPECT_TRUE(ed->boxPaste());
    EXPECT_EQ(text(), "abXcd\n  Y");
}

TEST_F(BoxTest, PasteCrossesMemoryForms) {
    open({"\x82\xa0\x82\xa2"}, 932);
    box(0, 0, 0, 2);
    ed->copy();
    Document utf8(env);
    utf8.lines().appendText("-");
    utf8.characterCode = CharacterCode::Utf8;
    Editor other(utf8);
    ASSERT_TRUE(other.boxPaste());
    EXPECT_EQ(std::string(utf8.lines().first()->content()), "\xe3\x81\x82-");
}

// A row ending in a lead byte with no trail (a broken pair at a line's end)
// must not reach into what follows it: neither the target line's next
// character nor the next row.
TEST_F(BoxTest, PasteOfARowEndingInALoneLeadByteKeepsItToItsOwnRow) {
    struct Case {
        std::vector<std::string> rows;
        std::string expected;
    };
    const Case cases[] = {
        {{"ab\x82", "cd"}, "ab xy\ncdzw"},
        {{"cd", "ab\x82"}, "cdxy\nab zw"},
    };
    for (const Case& c : cases) {
        open({"xy", "zw"}, 932);
        editingShared().box.rows = c.rows;
        editingShared().box.form = ed->heldForm();
        ed->setCaret({0, 0});
        ASSERT_TRUE(ed->boxPaste());
        EXPECT_EQ(text(), c.expected);
        EXPECT_EQ(editingShared().stringPendingLead, 0);
        // Typing afterwards is not completed by a byte left over from the box.
        ed->setCaret({0, 0});
        type("q");
        EXPECT_EQ(text(), "q" + c.expected);
        undoAll();
        EXPECT_EQ(text(), "xy\nzw");
    }
}

// A row too long for its line splits it there (the line limit); the next row
// still goes into the next line of the text, not into the split-off part.
TEST_F(BoxTest, PasteIntoLinesAtTheLimitPutsEachRowOnItsOwnLine) {
    const std::string full(kMaxLineText - 5, 'a');
    open({full, full, "x"});
    editingShared().box.rows = {"0123456789", "ABCDEFGHIJ"};
    editingShared().box.form = ed->heldForm();
    ed->setCaret({0, 10});
    ASSERT_TRUE(ed->boxPaste());
    const std::string tail = full.substr(10);
    const std::string head = full.substr(0, 10);
    EXPECT_EQ(text(), head + "\n0123456789" + tail + "\n" + head + "\nABCDEFGHIJ" + tail + "\nx");
    for (int round = 0; round < 2; ++round) {
        undoAll();
        EXPECT_EQ(text(), full + "\n" + full + "\nx");
        ASSERT_TRUE(ed->redo());
        EXPECT_EQ(text(), head + "\n0123456789" + tail + "\n" + head + "\nABCDEFGHIJ" + tail + "\nx");
    }
}

TEST_F(BoxTest, NothingToPasteOrReadOnly) {
    open({"a"});
    EXPECT_FALSE(ed->canBoxPaste());
    EXPECT_FALSE(ed->boxPaste());
    editingShared().box.rows = {"z"};
    doc->setReadOnly(true);
    EXPECT_FALSE(ed->boxPaste());
    EXPECT_EQ(text(), "a");
}

}  // namespace
}  // namespace tirn::editing
