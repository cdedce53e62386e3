// Lines linked and unlinked next to the window keep the top row and the caret
// in place with the right numbers (editing changes lines at the caret).
#include <gtest/gtest.h>

#include "view_fixture.h"

namespace tirn::view::testing {
namespace {

std::vector<std::string> numberedLines(int n) {
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i) lines.push_back("line " + std::to_string(i));
    return lines;
}

TEST(ViewLineChanges, LineInsertedAboveTheTopMovesItsNumberOn) {
    ViewFixture f(numberedLines(100));
    f.view->scrollToRowNumber(20);
    f.view->goTo(20, 0);
    const RowPos top = f.view->topRow();
    ASSERT_EQ(top.lineNo, 20u);
    f.doc->lines().insertTextBefore("new", top.line);
    EXPECT_EQ(f.view->topRow().line, top.line);
    EXPECT_EQ(f.view->topRow().lineNo, 21u);
    EXPECT_EQ(f.view->topRowNumber(), 21);
    EXPECT_EQ(f.view->caret().lineNo, 21u);
    EXPECT_EQ(f.doc->lines().indexOf(f.view->caret().line), 21u);
}

TEST(ViewLineChanges, TopLineRemovedGivesWayToTheNextNotTheFileStart) {
    ViewFixture f(numberedLines(100));
    f.view->scrollToRowNumber(30);
    f.view->goTo(31, 0);
    Line* top = f.view->topRow().line;
    Line* next = top->next();
    f.doc->lines().unlink(top);
    EXPECT_EQ(f.view->topRow().line, next);
    EXPECT_EQ(f.view->topRow().lineNo, 30u);
    EXPECT_EQ(f.view->caret().lineNo, 30u);                // the line above the caret left
    EXPECT_EQ(f.doc->lines().indexOf(f.view->caret().line), 30u);
    f.doc->lines().freeLine(top);
}

}  // namespace
}  // namespace tirn::view::testing
