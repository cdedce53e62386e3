// Centring the caret row, roll acceleration, horizontal scroll-bar ranges and
// ruler clicks.
#include <gtest/gtest.h>

#include "view_fixture.h"

namespace tirn::view {
namespace {

using testing::manyLines;
using testing::ViewFixture;

TEST(Centring, CaretRowGoesToTheMiddleRowAndStaysOnItsText) {
    struct Case { size_t line; int64_t top; int windowRow; };
    const Case cases[] = {
        {50, 45, 5},   // 10 rows: the middle is row 5
        {2, 0, 2},     // near the start the window cannot go above the first row
        {99, 94, 5},   // at the end the last rows may leave the window half empty
    };
    for (const Case& c : cases) {
        ViewFixture f(manyLines(100), TextForm::SingleByte);
        f.view->goTo(c.line, 3);
        EXPECT_TRUE(f.view->centreCaretRow());
        EXPECT_EQ(f.view->topRowNumber(), c.top) << c.line;
        EXPECT_EQ(f.view->caretWindowRow(), c.windowRow) << c.line;
        EXPECT_EQ(f.lineNo(), c.line);
        EXPECT_EQ(f.offset(), 3u);
    }
}

TEST(Centring, IsTheMakeMidCommand) {
    ViewFixture f(manyLines(100), TextForm::SingleByte);
    f.view->goTo(0, 0);
    for (int i = 0; i < 30; ++i) f.view->csrDown();   // caret near the bottom row
    ASSERT_EQ(f.view->caretWindowRow(), 7);
    EXPECT_TRUE(f.view->runCommand(CommandId::MakeMid));
    EXPECT_EQ(f.view->caretWindowRow(), 5);
    EXPECT_EQ(f.lineNo(), 30u);
}

TEST(RollAcceleration, RowsPerStepByRepeatCount) {
    struct Case { RollSpeed speed; int repeats; bool accell; int accRpt; int rows; };
    const Case cases[] = {
        {RollSpeed::Plain, 0, true, 30, 1},   // a single press: one row
        {RollSpeed::Plain, 2, true, 30, 1},
        {RollSpeed::Plain, 3, true, 30, 2},   // repeating: as fast as a fast roll
        {RollSpeed::Plain, 30, true, 30, 2},
        {RollSpeed::Plain, 31, true, 30, 4},  // past AccRpt with Accell on
        {RollSpeed::Plain, 31, false, 30, 2},
        {RollSpeed::Plain, 2, true, 0, 1},    // AccRpt 0 still starts one row at a time
        {RollSpeed::Fast, 0, true, 30, 2},
        {RollSpeed::Fast, 31, true, 30, 4},
        {RollSpeed::Fast, 100, true, 1000, 2},   // the count stops at 100
    };
    for (const Case& c : cases)
        EXPECT_EQ(rollStepRows(c.speed, c.repeats, c.accell, c.accRpt), c.rows)
            << int(c.speed) << " " << c.repeats << " " << c.accell << " " << c.accRpt;
}

TEST(RollAcceleration, RollUpMovesSeveralRowsButKeepsTheCaretOffTheTopRow) {
    ViewFixture f(manyLines(100), TextForm::SingleByte);
    f.view->goTo(0, 0);
    for (int i = 0; i < 6; ++i) f.view->csrDown();
    ASSERT_EQ(f.view->caretWindowRow(), 6);
    f.view->setRepeatCount(31);
    EXPECT_TRUE(f.view->rollUp());   // four rows at once
    EXPECT_EQ(f.view->topRowNumber(), 4);
    EXPECT_EQ(f.view->caretWindowRow(), 2);
    EXPECT_EQ(f.lineNo(), 6u);       // the caret stays on its text
    EXPECT_TRUE(f.view->rollUp());   // only one more row: the caret reaches row 1
    EXPECT_EQ(f.view->caretWindowRow(), 1);
    EXPECT_FALSE(f.view->rollUp());
    f.view->setRepeatCount(5);
    EXPECT_TRUE(f.view->rollDown());   // two rows a step while repeating
    EXPECT_EQ(f.view->topRowNumber(), 3);
    f.view->setRepeatCount(0);
    EXPECT_TRUE(f.view->rollDown());
    EXPECT_EQ(f.view->topRowNumber(), 2);
}

TEST(HorizontalScroll, RangeCoversTheWrapWidthAndFollowsTheCaret) {
    // 40 columns wrap in a window 20 columns wide.
    ViewFixture f({std::string(39, 'a'), "b"}, TextForm::SingleByte, 40);
    f.view->resize(f.view->metrics().textLeft() + 8 * 20, 11 * 16);
    EXPECT_EQ(f.view->horizontalRange().page, 20);
    EXPECT_EQ(f.view->horizontalRange().maximum, 40 + 3 - 20);
    f.view->setHorizontalScroll(99);
    EXPECT_EQ(f.view->horizontalScroll(), 23);   // clamped to the range
    EXPECT_EQ(f.column(), 0);                    // the caret stays on its text
    f.view->setHorizontalScroll(-5);
    EXPECT_EQ(f.view->horizontalScroll(), 0);
    f.view->endLine();                           // the view follows the caret
    EXPECT_EQ(f.view->horizontalScroll(), 39 - 20 + 1);
    // A window wider than the rows: nothing to scroll.
    f.view->resize(f.view->metrics().textLeft() + 8 * 60, 11 * 16);
    f.view->begLine();
    EXPECT_EQ(f.view->horizontalRange().maximum, 0);
}

TEST(Ruler, ClickSetsTheAutoFormatColumnInsideTheRow) {
    ViewFixture f({"abc"}, TextForm::SingleByte, 40);
    const auto xAt = [&](int boundary) { return f.view->metrics().textLeft() + 8 * boundary; };
    struct Case { int x; bool set; int column; };
    const Case cases[] = {
        {xAt(20), true, 20},
        {xAt(20) + 3, true, 20},    // nearest boundary
        {xAt(20) + 5, true, 21},
        {xAt(39), true, 39},
        {xAt(40), false, 39},       // at the wrap width: not inside the row
        {xAt(5), false, 39},        // below the smallest auto-format column
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f.view->rulerClick(c.x), c.set) << c.x;
        EXPECT_EQ(f.view->autoSplitColumn(), c.column) << c.x;
    }
    // The view's column is its own; a new AutoSplitCol setting replaces it.
    ViewOptions o = f.view->options();
    o.autoSplitCol = 12;
    f.view->setOptions(o);
    EXPECT_EQ(f.view->autoSplitColumn(), 12);
    f.view->resize(xAt(20), 11 * 16);
    f.view->setHorizontalScroll(10);
    EXPECT_TRUE(f.view->rulerClick(xAt(5)));   // columns count from the scroll
    EXPECT_EQ(f.view->autoSplitColumn(), 15);
}

TEST(Ruler, AWindowWidthWrapStaysBeyondTheViewsAutoFormatColumn) {
    ViewOptions o = ViewOptions::defaults(false);
    o.autoSplitCol = 8;
    ViewFixture f({std::string(60, 'x')}, TextForm::SingleByte, 0, o);
    f.view->resize(f.view->metrics().textLeft() + 8 * 30, 11 * 16);
    EXPECT_EQ(f.view->wrapWidth(), 27);
    f.view->setAutoSplitColumn(40);
    EXPECT_EQ(f.view->wrapWidth(), 42);
}

TEST(Addresses, UnderAPointAndSelectedAtTheCaret) {
    ViewFixture f({"see http://a.b/c, or mail x@y.jp."}, TextForm::SingleByte, 60);
    const auto x = [&](int column) { return f.view->xForColumn(column) + 1; };
    const int y = 16 + 4;
    EXPECT_EQ(f.view->addressAtPoint(x(1), y).text, "");
    EXPECT_EQ(f.view->addressAtPoint(x(6), y).text, "http://a.b/c");
    const auto mail = f.view->addressAtPoint(x(27), y);
    EXPECT_EQ(mail.text, "x@y.jp");
    EXPECT_TRUE(mail.email);
    EXPECT_EQ(f.offset(), 0u);   // looking does not move the caret
    f.view->goTo(0, 8);
    EXPECT_EQ(f.view->addressAtCaret().text, "http://a.b/c");
    EXPECT_TRUE(f.view->selectAddressAtCaret());
    EXPECT_EQ(f.view->selectedLineText(), "http://a.b/c");
    EXPECT_EQ(f.view->takeClickedAddress().text, "");   // selecting does not ask to open
    f.view->goTo(0, 1);
    EXPECT_TRUE(f.view->selectAddressAtCaret());   // no address: the word
    EXPECT_EQ(f.view->selectedLineText(), "see");
}

}  // namespace
}  // namespace tirn::view
