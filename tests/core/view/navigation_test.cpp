// The jump commands: line numbers, the saved position, marked and modified
// lines, brackets and HTML tags, the ends of the text and of the window, the
// caret row placement, and bookmarks set and cleared in bulk.
#include <gtest/gtest.h>

#include "view_fixture.h"

namespace tirn::view {
namespace {

using testing::manyLines;
using testing::ViewFixture;

TEST(JumpLine, LogicalAndPhysicalNumbersClampAndZeroDoesNothing) {
    // Line 1 takes three rows of 10 columns.
    ViewFixture f({std::string(25, 'x'), "b", "c"}, TextForm::SingleByte, 10);
    EXPECT_FALSE(f.view->jumpToLine(0, false));
    EXPECT_EQ(f.lineNo(), 0u);
    EXPECT_TRUE(f.view->jumpToLine(2, false));
    EXPECT_EQ(f.lineNo(), 1u);
    EXPECT_TRUE(f.view->jumpToLine(UINT64_MAX, false));   // past the end: the last line
    EXPECT_EQ(f.lineNo(), 2u);
    EXPECT_TRUE(f.view->jumpToLine(3, true));              // the third row of line 1
    EXPECT_EQ(f.lineNo(), 0u);
    EXPECT_EQ(f.offset(), 20u);
    EXPECT_TRUE(f.view->jumpToLine(4, true));
    EXPECT_EQ(f.lineNo(), 1u);
    EXPECT_TRUE(f.view->jumpToLine(UINT64_MAX, true));
    EXPECT_EQ(f.lineNo(), 2u);
}

TEST(PrevPos, TwiceReturnsToWhereItStartedAndNeedsAJumpFirst) {
    ViewFixture f(manyLines(100), TextForm::SingleByte);
    EXPECT_FALSE(f.view->previousPosition());
    f.view->goTo(5, 3);
    f.view->jumpToLine(80, false);
    EXPECT_TRUE(f.view->previousPosition());
    EXPECT_EQ(f.lineNo(), 5u);
    EXPECT_EQ(f.offset(), 3u);
    f.view->previousPosition();
    EXPECT_EQ(f.lineNo(), 79u);
    f.view->previousPosition();
    EXPECT_EQ(f.lineNo(), 5u);
}

TEST(MarkedLines, NextAndPreviousStopAtTheEndsWithoutWrapping) {
    ViewFixture f(manyLines(10), TextForm::SingleByte);
    f.doc->lines().lineAt(3)->flags |= LineBookmark;
    f.doc->lines().lineAt(7)->flags |= LineBookmark;
    f.doc->lines().lineAt(5)->flags |= LineModified;
    struct Step { bool (EditView::*command)(); bool moved; size_t line; };
    const Step steps[] = {
        {&EditView::nextMark, true, 3},     {&EditView::nextMark, true, 7},
        {&EditView::nextMark, false, 7},    // the last bookmark: stays
        {&EditView::prevChanged, true, 5},  {&EditView::prevChanged, false, 5},
        {&EditView::prevMark, true, 3},     {&EditView::prevMark, false, 3},
        {&EditView::nextChanged, true, 5},
    };
    for (const Step& s : steps) {
        EXPECT_EQ((f.view.get()->*s.command)(), s.moved);
        EXPECT_EQ(f.lineNo(), s.line);
        EXPECT_EQ(f.offset(), 0u);
    }
    f.view->previousPosition();   // each jump saved where it left
    EXPECT_EQ(f.lineNo(), 3u);
}

TEST(OtherParen, CountsNestingAcrossLinesAndStopsAtTheTextEnds) {
    struct Case { std::vector<std::string> lines; size_t line, offset; size_t wantLine, wantOffset; };
    const Case cases[] = {
        {{"f(a, (b)) x"}, 0, 1, 0, 8},         // the first "(" finds the second ")"
        {{"f(a, (b)) x"}, 0, 8, 0, 1},
        {{"{", "  [x]", "}"}, 0, 0, 2, 0},     // across lines
        {{"a)", "b"}, 0, 1, 0, 0},             // no partner: the start of the text
        {{"<(", "b"}, 0, 0, 1, 1},             // no partner: the end of the text
        {{"\"(\" )"}, 0, 1, 0, 4},             // quotes do not hide brackets
    };
    for (const Case& c : cases) {
        ViewFixture f(c.lines, TextForm::SingleByte);
        f.view->goTo(c.line, c.offset);
        EXPECT_TRUE(f.view->otherParen());
        EXPECT_EQ(f.lineNo(), c.wantLine) << c.lines[0];
        EXPECT_EQ(f.offset(), c.wantOffset) << c.lines[0];
    }
}

TEST(OtherParen, HtmlTagsFindTheirPartnerByNameIgnoringCase) {
    struct Case { size_t line, offset; bool moved; size_t wantLine, wantOffset; };
    const std::vector<std::string> text = {"<div><p>x</p>", "<DIV>y</Div>", "</div > <divx>"};
    const Case cases[] = {
        {0, 2, true, 1, 8},    // on "div": the next closing div, past the inner opening one
        {0, 6, true, 0, 11},   // on "p"
        {0, 10, true, 0, 6},   // on "/" of </p>: back to <p>
        {2, 3, true, 1, 1},    // on "div" of "</div >": the previous opening div
        {0, 8, false, 0, 8},   // on plain text
    };
    for (const Case& c : cases) {
        ViewFixture f(text, TextForm::SingleByte);
        f.doc->typeLetter = 'H';
        f.view->goTo(c.line, c.offset);
        EXPECT_EQ(f.view->otherParen(), c.moved) << c.line << ":" << c.offset;
        EXPECT_EQ(f.lineNo(), c.wantLine) << c.line << ":" << c.offset;
        EXPECT_EQ(f.offset(), c.wantOffset) << c.line << ":" << c.offset;
    }
    ViewFixture plain(text, TextForm::SingleByte);   // not an HTML document: nothing
    plain.view->goTo(0, 2);
    EXPECT_FALSE(plain.view->otherParen());
}

TEST(TextEnds, TopAndBottomOfTextAndWindow) {
    ViewFixture f(manyLines(100), TextForm::SingleByte, 40, ViewOptions::defaults(false), 10);
    f.view->textBottom();
    EXPECT_EQ(f.lineNo(), 99u);
    EXPECT_EQ(f.offset(), 7u);   // the end of "line 99"
    // R - g - 3 with the ruler shown (g = 1): row 6 of 10.
    EXPECT_EQ(f.view->caretWindowRow(), 6);
    f.view->screenTop();
    EXPECT_EQ(f.view->caretWindowRow(), 0);
    f.view->screenBottom();
    EXPECT_EQ(f.view->caretWindowRow(), 6);
    f.view->textTop();
    EXPECT_EQ(f.lineNo(), 0u);
    f.view->previousPosition();
    EXPECT_EQ(f.view->caret().lineNo, f.view->caretRow().lineNo);
}

TEST(CaretRowPlacement, TopMiddleBottomKeepTheCaretOnItsText) {
    struct Case { bool (EditView::*command)(); int rows; int wantRow; };
    const Case cases[] = {
        {&EditView::makeTop, 10, 0},
        {&EditView::centreCaretRow, 10, 5},
        {&EditView::makeBottom, 10, 6},
        {&EditView::makeBottom, 2, 0},   // a window shorter than the rule: clamped
        {&EditView::makeBottom, 1, 0},
    };
    for (const Case& c : cases) {
        ViewFixture f(manyLines(100), TextForm::SingleByte, 40, ViewOptions::defaults(false), c.rows);
        f.view->goTo(50, 2);
        EXPECT_TRUE((f.view.get()->*c.command)());
        EXPECT_EQ(f.view->caretWindowRow(), c.wantRow) << c.rows;
        EXPECT_EQ(f.lineNo(), 50u);
        EXPECT_EQ(f.offset(), 2u);
    }
}

TEST(Bookmarks, CaptionLinesAreMarkedByTheJapaneseDefaults) {
    for (TextForm form : {TextForm::ShiftJis, TextForm::Utf8}) {
        ViewFixture f({"* heading", "*text", "  \u2460 item", "plain", "\uFF0A wide star", "-\tdash"}, form, 40,
                      ViewOptions::defaults(true));
        f.doc->lines().lineAt(3)->flags |= LineBookmark;   // no mark is removed
        EXPECT_TRUE(f.view->markCaptionLines());
        std::vector<bool> marked;
        for (Line* l = f.doc->lines().first(); l; l = l->next()) marked.push_back(l->bookmarked());
        EXPECT_EQ(marked, (std::vector<bool>{true, false, true, true, true, true}));
    }
}

TEST(Bookmarks, ClearAllOrTheSelectedLinesIncludingOneEndingAtColumnZero) {
    ViewFixture f(manyLines(6), TextForm::SingleByte);
    for (Line* l = f.doc->lines().first(); l; l = l->next()) l->flags |= LineBookmark;
    f.view->goTo(1, 2);
    f.view->selectBegin();
    f.view->goTo(3, 0);
    f.view->clearMarks();
    std::vector<bool> marked;
    for (Line* l = f.doc->lines().first(); l; l = l->next()) marked.push_back(l->bookmarked());
    EXPECT_EQ(marked, (std::vector<bool>{true, false, false, false, true, true}));
    f.view->clearSelection();
    f.view->clearMarks();
    for (Line* l = f.doc->lines().first(); l; l = l->next()) EXPECT_FALSE(l->bookmarked());
}

}  // namespace
}  // namespace tirn::view
