// Selection kinds and clicks, scrolling, the wheel and the key repeat, width changes.
#include <gtest/gtest.h>

#include "view_fixture.h"

namespace tirn::view {
namespace {

using testing::manyLines;
using testing::ViewFixture;

// x and y of a column and window row in the fixture's 8 × 16 grid.
int xOf(const EditView& v, int column) { return v.xForColumn(column) + 1; }
// yOf skips the first 16-pixel row above the text, which the fixture's window height of (rows + 1)
// × 16 leaves room for, and adds 4 to land inside the row, so window row 0 gives y 20 and row 1
// gives 36; xOf adds 1 for the same reason within a column.
int yOf(int windowRow) { return (windowRow + 1) * 16 + 4; }

// While a selection is still extending, a second selectBegin cancels it instead of restarting it
// at the caret.
TEST(Selection, SelectBeginTwiceLeavesNone) {
    ViewFixture f({"abc"}, TextForm::SingleByte);
    f.view->selectBegin();
    EXPECT_TRUE(f.view->selection().active);
    f.view->csrRight();
    EXPECT_EQ(f.view->selection().other.pos.offset, 1u);   // it follows the caret
    f.view->selectBegin();
    EXPECT_FALSE(f.view->selection().active);
}

// The caret starts at offset 4 and moves left twice to 2, so the selection runs backwards;
// selectEnd stops extending and swaps the ends so that anchor holds 2 and other holds 4.
TEST(Selection, SelectEndOrdersTheEnds) {
    ViewFixture f({"abcdef"}, TextForm::SingleByte);
    f.view->goTo(0, 4);
    f.view->selectBegin();
    f.view->csrLeft();
    f.view->csrLeft();
    f.view->selectEnd();
    EXPECT_FALSE(f.view->selection().extending);
    EXPECT_EQ(f.view->selection().anchor.pos.offset, 2u);
    EXPECT_EQ(f.view->selection().other.pos.offset, 4u);
}

TEST(Selection, SelectAllSpansTheDocument) {
    ViewFixture f(manyLines(30), TextForm::SingleByte);
    f.view->selectAll();
    EXPECT_EQ(f.view->selection().anchor.pos.lineNo, 0u);
    EXPECT_EQ(f.view->selection().other.pos.lineNo, 29u);
    EXPECT_EQ(f.view->caretWindowRow(), f.view->visibleRows() - 1);
}

// Each case gets a fresh Shift_JIS fixture. The column is a screen column, so column 1 of "漢字かな"
// is the right half of the first double-width character. The URL case selects across ':' and '/'.
// A selected text containing ':' is also expected from takeClickedAddress, and every other case
// expects its text to be empty.
TEST(Selection, DoubleClickSelectsAWordOrOneDelimiter) {
    struct Case { const char* line; int column; const char* selected; };
    const Case cases[] = {
        {"abc def", 3, " "},        // a space alone
        {"abc def", 5, "def"},
        {"漢字かな", 1, "漢字"},
        {"go http://a.b/c now", 6, "http://a.b/c"},
    };
    for (const Case& c : cases) {
        ViewFixture f({c.line}, TextForm::ShiftJis);
        f.view->doubleClick(xOf(*f.view, c.column), yOf(0));
        const Selection& s = f.view->selection();
        ASSERT_TRUE(s.active) << c.line;
        const std::string bytes(f.view->caret().line->text().substr(
            s.anchor.pos.offset, s.other.pos.offset - s.anchor.pos.offset));
        EXPECT_EQ(testing::fromForm(bytes, TextForm::ShiftJis), c.selected) << c.line;
        const bool address = std::string(c.selected).find(':') != std::string::npos;
        EXPECT_EQ(f.view->takeClickedAddress().text, address ? c.selected : "") << c.line;
    }
}

TEST(Selection, ClickDragAndLineNumberClicks) {
    ViewFixture f({"abcdef", "ghi"}, TextForm::SingleByte);
    f.view->mousePress(xOf(*f.view, 1), yOf(0), false);
    f.view->mouseDrag(xOf(*f.view, 2), yOf(1));
    f.view->mouseRelease();
    EXPECT_EQ(f.view->selection().anchor.pos.offset, 1u);
    EXPECT_EQ(f.view->selection().other.pos.lineNo, 1u);
    EXPECT_EQ(f.view->selection().other.pos.offset, 2u);
    f.view->mousePress(xOf(*f.view, 4), yOf(0), false);
    f.view->mouseRelease();
    EXPECT_FALSE(f.view->selection().active);   // a plain click selects nothing
    EXPECT_EQ(f.offset(), 4u);
    f.view->selectLineAt(yOf(0));
    EXPECT_EQ(f.view->selection().anchor.pos.offset, 0u);
    EXPECT_EQ(f.view->selection().other.pos.lineNo, 1u);
    EXPECT_EQ(f.view->selection().other.pos.offset, 0u);
}

// With wrap 10, five two-byte hiragana fill the first row, which is 10 bytes. Column 9 is the
// right half of the fifth character, and the caret goes after it, to byte 10, the second row's
// start.
TEST(Selection, ClickOnTheLastColumnOfADoubleByteRowGoesToTheNextRow) {
    ViewFixture f({"あいうえおかきくけこさし"}, TextForm::ShiftJis, 10);
    f.view->goToPoint(xOf(*f.view, 9), yOf(0), false);
    EXPECT_EQ(f.offset(), 10u);   // the start of the second row
}

// wheelRows drops the sign: 120 gives 3 and 240 gives 6, but 40 still gives 2. The accumulator
// returns 0 until three -15 steps sum to -45 and yield -2. It keeps the sign, and a full +120
// afterwards still gives 3.
TEST(Scrolling, WheelRows) {
    EXPECT_EQ(wheelRows(120), 3);
    EXPECT_EQ(wheelRows(-120), 3);
    EXPECT_EQ(wheelRows(40), 2);
    EXPECT_EQ(wheelRows(240), 6);
    WheelAccumulator acc;
    EXPECT_EQ(acc.add(-15), 0);   // small touchpad steps add up first
    EXPECT_EQ(acc.add(-15), 0);
    EXPECT_EQ(acc.add(-15), -2);
    EXPECT_EQ(acc.add(120), 3);
}

TEST(Scrolling, WheelRollsKeepingTheCaretsWindowRow) {
    ViewFixture f(manyLines(100), TextForm::SingleByte);
    f.view->goTo(0, 0);
    f.view->csrDown();
    f.view->wheel(-120);
    EXPECT_EQ(f.view->topRowNumber(), 3);
    EXPECT_EQ(f.view->caretWindowRow(), 1);
    EXPECT_EQ(f.lineNo(), 4u);
    f.view->wheel(240);
    EXPECT_EQ(f.view->topRowNumber(), 0);   // stops at the start
}

// With 12 lines and 10 visible rows, pageUp here scrolls forward until the last row shows. A
// second pageUp returns false and leaves the top unchanged, and pageDown returns to row 0.
TEST(Scrolling, PagesAndRolls) {
    ViewFixture f(manyLines(12), TextForm::SingleByte);   // 10 rows fit
    f.view->goTo(0, 0);
    EXPECT_TRUE(f.view->pageUp());
    EXPECT_TRUE(f.view->lastRowVisible());
    const int64_t top = f.view->topRowNumber();
    EXPECT_FALSE(f.view->pageUp());   // the last row is already visible
    EXPECT_EQ(f.view->topRowNumber(), top);
    EXPECT_TRUE(f.view->pageDown());
    EXPECT_EQ(f.view->topRowNumber(), 0);
    // At the top, rolling back moves the caret up instead.
    f.view->goTo(2, 0);
    ASSERT_EQ(f.view->caretWindowRow(), 2);
    EXPECT_TRUE(f.view->normalRollDown());
    EXPECT_EQ(f.view->caretWindowRow(), 1);
}

// After 20 moves down, the view has scrolled so the caret sits at visibleRows - 3, keeping two
// rows visible below it.
TEST(Scrolling, CaretDownRollsNearTheBottom) {
    ViewFixture f(manyLines(50), TextForm::SingleByte);
    for (int i = 0; i < 20; ++i) f.view->csrDown();
    EXPECT_EQ(f.lineNo(), 20u);
    EXPECT_EQ(f.view->caretWindowRow(), f.view->visibleRows() - 3);
}

// Rolling left needs the caret past screen column 0, and rolling right needs some horizontal
// scroll. After endLine the caret is at column 3, so one roll left sets the scroll to 1, which one
// roll right can then undo.
TEST(Scrolling, RollLeftAndRightNeedRoom) {
    ViewFixture f({"abc"}, TextForm::SingleByte);
    EXPECT_FALSE(f.view->rollLeft());    // screen column 0
    EXPECT_FALSE(f.view->rollRight());   // no horizontal scroll
    f.view->endLine();
    EXPECT_TRUE(f.view->rollLeft());
    EXPECT_EQ(f.view->horizontalScroll(), 1);
    EXPECT_TRUE(f.view->rollRight());
}

// With KeyRepeat(300, 40), the first press of key 40 returns the 300 delay and a repeated press
// returns 0. Each tick returns the 40 interval. After 201 ticks the count reads 100, not 201.
// Releasing a different key (38) returns false and leaves the repeat running.
TEST(Scrolling, KeyRepeatCountsFromItsOwnTimer) {
    KeyRepeat r(300, 40);
    EXPECT_EQ(r.press(40), 300);
    EXPECT_EQ(r.press(40), 0);   // the system's auto-repeat: ignored
    EXPECT_EQ(r.tick(), 40);
    EXPECT_EQ(r.count(), 1);
    for (int i = 0; i < 200; ++i) r.tick();
    EXPECT_EQ(r.count(), 100);
    EXPECT_FALSE(r.release(38));
    EXPECT_TRUE(r.release(40));
    EXPECT_FALSE(r.active());
}

TEST(Layout, NarrowingTheWindowKeepsTheCaretOnItsCharacter) {
    std::vector<std::string> lines(40, std::string(100, 'x'));
    ViewOptions o = ViewOptions::defaults(false);
    o.autoSplitCol = 8;
    ViewFixture f(lines, TextForm::SingleByte, 0, o);
    f.view->resize(f.view->metrics().textLeft() + 8 * 60, 11 * 16);
    f.view->goTo(5, 70);
    const int windowRow = f.view->caretWindowRow();
    f.view->resize(f.view->metrics().textLeft() + 8 * 30, 11 * 16);
    EXPECT_EQ(f.view->wrapWidth(), 27);
    EXPECT_EQ(f.lineNo(), 5u);
    EXPECT_EQ(f.offset(), 70u);
    EXPECT_EQ(f.view->caretWindowRow(), windowRow);
    // Only laid-out lines have exact counts; the rest are estimates.
    EXPECT_LT(f.doc->lines().lineAt(39)->rowCount(), 0);
}

TEST(Scrolling, ScrollBarJumpLaysOutOnlyTheTarget) {
    ViewFixture f(std::vector<std::string>(1000, std::string(25, 'y')), TextForm::SingleByte, 10);
    f.view->scrollToRowNumber(1500);   // estimates: 3 rows a line
    EXPECT_EQ(f.view->topRow().lineNo, 500u);
    EXPECT_EQ(f.doc->lines().lineAt(900)->rowCount(), -3);
}

}  // namespace
}  // namespace tirn::view

namespace tirn::view {
namespace {

// A document whose lines were all freed (a failed reload) shows nothing and
// ignores commands instead of following dangling lines.
TEST(EditViewLifetime, NoLinesMeansNothingToShowOrMove) {
    testing::ViewFixture f({"abc", "def"}, TextForm::SingleByte);
    // freeAll leaves the document with no lines. buildVisibleRows then empties the 3-row vector it
    // is given, and each later command, click, wheel and goTo is a no-op.
    f.doc->lines().freeAll();
    std::vector<VisibleRow> rows(3);
    f.view->buildVisibleRows(rows);
    EXPECT_TRUE(rows.empty());
    EXPECT_FALSE(f.view->runCommand(CommandId::CsrDown));
    f.view->mousePress(100, 40, false);
    f.view->wheel(-120);
    f.view->goTo(1, 1);
    EXPECT_EQ(f.view->caretColumn(), 0);
    // Appending a line after freeAll makes the view usable again; its single row joins to "new<".
    f.doc->lines().appendText("new");
    f.view->buildVisibleRows(rows);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].built.joined(), "new<");
}

}  // namespace
}  // namespace tirn::view
