// Centring the caret row, roll acceleration, horizontal scroll-bar ranges and
// ruler clicks.
#include <gtest/gtest.h>

#include "view_fixture.h"

namespace tirn::view {
namespace {

using testing::ViewFixture;

std::vector<std::string> manyLines(int n) {
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i) lines.push_back("line " + std::to_string(i));
    return lines;
}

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
    EXPECT_TRUE(f.view->runCommand(58428));
    EXPECT_EQ(f.view->caretWindowRow(), 5);
    EXPECT_EQ(f.lineNo(), 30u);
}

}  // namespace
}  // namespace tirn::view
