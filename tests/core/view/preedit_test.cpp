// The input method's composition in the view: drawn at the caret inside the
// caret line with its styles and cursor, wrapping as the line will, and never
// in the document; the UTF-16 counting the input method's queries use.
#include <gtest/gtest.h>

#include "view_fixture.h"

namespace tirn::view {
namespace {

using testing::ViewFixture;
using testing::rowsOf;

// The text of a row without its line-end or wrap mark.
std::string textOf(const BuiltRow& row) {
    std::string s;
    for (const Cell& c : row.cells)
        if (c.kind != CellKind::LineEnd && c.kind != CellKind::EndOfFile && c.kind != CellKind::WrapMark)
            s += row.cellText(c);
    return s;
}

const Cell& cellAtColumn(const BuiltRow& row, int column) {
    for (const Cell& c : row.cells)
        if (c.column == column) return c;
    static const Cell none;
    return none;
}

Preedit composing(const std::string& text, std::vector<PreeditSpan> spans = {}, size_t cursor = std::string::npos) {
    Preedit p;
    p.text = text;
    p.spans = std::move(spans);
    p.cursor = cursor == std::string::npos ? text.size() : cursor;
    return p;
}

TEST(Preedit, DrawnAtTheCaretWithItsStylesAndNothingInTheDocument) {
    for (const TextForm form : {TextForm::ShiftJis, TextForm::Utf8}) {
        SCOPED_TRACE(int(form));
        ViewFixture f({"abcdef", "next"}, form);
        f.view->goTo(0, 3);
        const std::string lineBefore(f.doc->lines().first()->text());
        const int64_t rowsBefore = f.view->totalRows();
        // "にほ" being converted, "ん" still kana, cursor after "ほ".
        f.view->setPreedit(composing("にほん", {{0, 6, PreeditHighlight}, {6, 9, PreeditUnderline | PreeditBold}}, 6));
        const auto rows = rowsOf(f);
        EXPECT_EQ(textOf(rows[0].built), "abcにほんdef");
        EXPECT_EQ(textOf(rows[1].built), "next");
        const Cell& ni = cellAtColumn(rows[0].built, 3);
        EXPECT_EQ(ni.kind, CellKind::Preedit);
        EXPECT_EQ(ni.width, 2);
        EXPECT_TRUE(ni.attr & AttrSelected);
        EXPECT_FALSE(ni.attr & AttrUnderline);
        const Cell& n = cellAtColumn(rows[0].built, 7);
        EXPECT_EQ(rows[0].built.cellText(n), "ん");
        EXPECT_TRUE((n.attr & AttrUnderline) && (n.attr & AttrBold) && !(n.attr & AttrSelected));
        const Cell& d = cellAtColumn(rows[0].built, 9);
        EXPECT_EQ(rows[0].built.cellText(d), "d");
        EXPECT_EQ(d.source, 3u);   // the line's own offset
        EXPECT_EQ(f.view->displayCaret().windowRow, 0);
        EXPECT_EQ(f.view->displayCaret().column, 7);
        EXPECT_EQ(f.view->caret().offset, 3u);
        EXPECT_EQ(f.doc->lines().first()->text(), lineBefore);
        EXPECT_FALSE(f.doc->modified());
        EXPECT_FALSE(f.doc->undoHistory.canUndo());
        EXPECT_EQ(f.view->totalRows(), rowsBefore);

        f.view->setPreedit({});   // an empty composition ends it
        EXPECT_FALSE(f.view->composing());
        EXPECT_EQ(textOf(rowsOf(f)[0].built), "abcdef");
        EXPECT_EQ(f.view->displayCaret().column, 3);
    }
}

TEST(Preedit, TextWithoutAStyleIsUnderlined) {
    ViewFixture f({"ab"});
    f.view->goTo(0, 1);
    f.view->setPreedit(composing("x"));
    EXPECT_TRUE(cellAtColumn(rowsOf(f)[0].built, 1).attr & AttrUnderline);
}

// The line wraps with the composition in it; the rows below move down, the
// document's own row count stays.
TEST(Preedit, WrapsAsTheLineWillAndPushesTheRowsBelow) {
    ViewFixture f({"abcdefgh", "next"}, TextForm::ShiftJis, 10);
    f.view->goTo(0, 4);
    f.view->setPreedit(composing("日本語入"));
    const auto rows = rowsOf(f);
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(textOf(rows[0].built), "abcd日本語");
    EXPECT_EQ(rows[0].built.cells.back().kind, CellKind::WrapMark);
    EXPECT_EQ(textOf(rows[1].built), "入efgh");
    EXPECT_FALSE(rows[1].firstOfLine);
    EXPECT_EQ(rows[1].lineNumber, "      :");
    EXPECT_TRUE(rows[1].caretRow);
    EXPECT_FALSE(rows[0].caretRow);
    EXPECT_EQ(textOf(rows[2].built), "next");
    EXPECT_EQ(rows[2].lineNumber, "     2:");
    EXPECT_EQ(f.view->displayCaret().windowRow, 1);
    EXPECT_EQ(f.view->displayCaret().column, 2);
    EXPECT_EQ(f.view->totalRows(), 2);
}

// The composed characters are in the line as themselves: a full stop at the
// wrap hangs on the row as it will once committed.
TEST(Preedit, LineBreakingRulesApplyToTheComposedText) {
    ViewFixture f({"abcdefgh", "next"}, TextForm::ShiftJis, 10);
    f.view->goTo(0, 8);
    f.view->setPreedit(composing("日。"));
    const auto rows = rowsOf(f);
    EXPECT_EQ(textOf(rows[0].built), "abcdefgh日。");
    EXPECT_EQ(textOf(rows[1].built), "next");
}

// A composition that carries its cursor below the window rolls the text
// forward; it does not move the caret.
TEST(Preedit, TheWindowFollowsTheCursor) {
    ViewFixture f(testing::manyLines(30), TextForm::ShiftJis, 10, ViewOptions::defaults(true), 5);
    const int last = f.view->visibleRows() - 1;
    f.view->goTo(size_t(last), 6);   // "line N" ends at offset 6: the last visible row
    ASSERT_EQ(f.view->caretWindowRow(), last);
    f.view->setPreedit(composing("日本語です"));
    EXPECT_EQ(f.view->displayCaret().windowRow, last);
    EXPECT_EQ(f.view->caretWindowRow(), last - 1);
    EXPECT_EQ(f.view->caret().lineNo, size_t(last));
    EXPECT_EQ(f.view->caret().offset, 6u);
}

// The document's selection keeps to the document's text: composed cells are
// never selected, cells after the splice are by their line offsets.
TEST(Preedit, SelectionsLeaveTheCompositionAlone) {
    for (const bool box : {false, true}) {
        ViewFixture f({"abcdef"}, TextForm::ShiftJis);
        f.view->goTo(0, 1);
        if (box) f.view->boxBegin();
        else f.view->selectBegin();
        f.view->goTo(0, 5);
        f.view->setPreedit(composing("か"));
        const BuiltRow row = rowsOf(f)[0].built;
        std::string selected;
        for (const Cell& c : row.cells)
            if (c.attr & AttrSelected) selected += row.cellText(c);
        EXPECT_EQ(selected, "bcde") << box;
    }
}

// A caret beyond the line end composes there; a composition at the end of the
// last line keeps the end-of-file mark after it.
TEST(Preedit, BeyondTheLineEndAndAtTheEndOfTheText) {
    ViewOptions o = ViewOptions::defaults(true);
    o.freeCursor = true;
    ViewFixture f({"ab"}, TextForm::ShiftJis, 40, o);
    f.view->goTo(0, 2);
    f.view->csrRight();
    f.view->csrRight();
    ASSERT_EQ(f.view->caretColumn(), 4);
    f.view->setPreedit(composing("字"));
    const BuiltRow row = rowsOf(f)[0].built;
    EXPECT_EQ(textOf(row), "ab  字");
    EXPECT_EQ(row.cells.back().kind, CellKind::EndOfFile);
    EXPECT_EQ(f.view->displayCaret().column, 6);
}

// Characters the code page cannot hold still take their columns; a stand-in
// split by the wrap is drawn once.
TEST(Preedit, WidthsFollowTheDocumentsForm) {
    struct Case { TextForm form; std::string text; std::vector<int> widths; };
    const Case cases[] = {
        {TextForm::ShiftJis, "aｱ日é", {1, 1, 2, 1}},   // é is not in code page 932: narrow as a Latin letter
        {TextForm::Utf8, "aｱ日é", {1, 2, 2, 2}},
        {TextForm::SingleByte, "aé日", {1, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Preedit p = composing(c.text);
        const PreeditSplice splice = splicePreedit("\n", 0, 0, p, preeditStandIns(p, c.form), c.form);
        std::vector<int> widths;
        for (const PreeditSplice::Char& ch : splice.chars) widths.push_back(ch.width);
        EXPECT_EQ(widths, c.widths);
    }
    ViewFixture f({"abcdefghi"}, TextForm::SingleByte, 10);
    f.view->goTo(0, 9);
    f.view->setPreedit(composing("日本"));
    const auto rows = rowsOf(f);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(textOf(rows[0].built), "abcdefghi日");
    EXPECT_EQ(textOf(rows[1].built), "本");
}

TEST(Preedit, ReplacementRangeBecomesTheSelection) {
    ViewFixture f({"日本語です"}, TextForm::ShiftJis);
    f.view->goTo(0, 0);
    f.view->selectInCaretLine(2, 7);   // 7 is inside "で": snapped back to its start
    ASSERT_TRUE(f.view->selection().active);
    EXPECT_EQ(f.view->selectedLineText(), testing::toForm("本語", TextForm::ShiftJis));
    EXPECT_EQ(f.view->caret().offset, 6u);
    f.view->selectInCaretLine(100, 100);   // beyond the line: its end, nothing selected
    EXPECT_FALSE(f.view->selection().active);
    EXPECT_EQ(f.view->caret().offset, 10u);
}

TEST(Preedit, Utf16CountsOfALine) {
    struct Case { TextForm form; std::string line; size_t offset; size_t units; };
    const Case cases[] = {
        {TextForm::ShiftJis, testing::toForm("a日b", TextForm::ShiftJis), 3, 2},
        {TextForm::ShiftJis, testing::toForm("a日b", TextForm::ShiftJis), 4, 3},
        {TextForm::Utf8, "\xF0\x9F\x98\x80x", 4, 2},   // a surrogate pair before "x"
        {TextForm::SingleByte, "caf\xE9!", 4, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf16Index(c.line, c.offset, c.form), c.units) << c.offset;
        EXPECT_EQ(byteOffsetAtUtf16(c.line, c.units, c.form), c.offset) << c.units;
    }
}

}  // namespace
}  // namespace tirn::view
