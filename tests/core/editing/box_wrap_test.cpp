// Box selections over wrapped lines: the selection text and a box delete take
// exactly the bytes the view paints as selected, row by row.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/editing/editing_state.h"
#include "core/editing/editor.h"
#include "core/editing/view_sync.h"
#include "view/view_fixture.h"

namespace tirn::editing {
namespace {

using view::TextForm;
using view::testing::ViewFixture;
using view::testing::fromForm;

struct Point {
    int windowRow, column;
};

int xOf(const view::EditView& v, int column) { return v.xForColumn(column) + 1; }
int yOf(int windowRow) { return (windowRow + 1) * 16 + 4; }

// A box drawn with the mouse from one point of the window to another.
void drawBox(ViewFixture& f, Point anchor, Point other) {
    f.view->goToPoint(xOf(*f.view, anchor.column), yOf(anchor.windowRow), false);
    f.view->boxBegin();
    f.view->goToPoint(xOf(*f.view, other.column), yOf(other.windowRow), true);
}

// The bytes painted as selected: (line number, offset) of each, in order.
std::set<std::pair<size_t, size_t>> paintedBytes(ViewFixture& f) {
    std::set<std::pair<size_t, size_t>> bytes;
    for (const view::VisibleRow& row : view::testing::rowsOf(f)) {
        const std::string_view text = row.pos.line->text();
        for (const view::Cell& c : row.built.cells) {
            const bool mark = c.kind == view::CellKind::LineEnd || c.kind == view::CellKind::EndOfFile ||
                              c.kind == view::CellKind::WrapMark;
            if (!(c.attr & view::AttrSelected) || mark) continue;
            const size_t length = view::charAt(f.form, text, c.source).length;
            for (size_t i = 0; i < length; ++i) bytes.insert({row.pos.lineNo, c.source + i});
        }
    }
    return bytes;
}

std::vector<std::string> linesOf(const Document& doc) {
    std::vector<std::string> lines;
    for (const Line* l = doc.lines().first(); l; l = l->next()) lines.emplace_back(l->content());
    return lines;
}

struct Case {
    const char* name;
    TextForm form;
    std::vector<std::string> lines;  // UTF-8
    Point anchor, other;             // window rows and columns, with a wrap width of 10
    const char* selected;            // the selection text, UTF-8
};

TEST(BoxUnderWrapping, CommandsTakeTheBytesPaintedOnEachRow) {
    const Case cases[] = {
        // Rows "abcdefghij" "klmnopqrst" "uvwxy", "short": the box starts on the second row of a line.
        {"rows of one line and the next", TextForm::ShiftJis, {"abcdefghijklmnopqrstuvwxy", "short"}, {1, 1}, {3, 4},
         "lmn\nvwx\nhor\n"},
        // Rows "abcdefghij" "あいうえお" "klmnopqrst": あ cut by the left column is taken,
        // う cut by the right column is left out.
        {"double-byte characters cut by either edge", TextForm::ShiftJis, {"abcdefghijあいうえおklmnopqrst"}, {0, 1},
         {2, 5}, "bcde\nあい\nlmno\n"},
        {"the same in UTF-8, the box drawn upwards", TextForm::Utf8, {"abcdefghijあいうえおklmnopqrst"}, {2, 5},
         {0, 1}, "bcde\nあい\nlmno\n"},
        // Rows "abcdefghij" "kl", "abcdefghij": a row ending before the box gives an empty row.
        {"a short last row inside the box", TextForm::SingleByte, {"abcdefghijkl", "abcdefghij"}, {0, 4}, {2, 6},
         "ef\n\nef\n"},
        // Rows "0123456789" "x\tyz": the tab runs over columns 1 to 7; the left column cuts it.
        {"a tab in a row", TextForm::ShiftJis, {"0123456789x\tyz"}, {0, 5}, {1, 9}, "5678\n\ty\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editingShared() = EditingShared{};
        ViewFixture f(c.lines, c.form, 10);
        Editor ed(*f.doc);
        drawBox(f, c.anchor, c.other);
        const std::set<std::pair<size_t, size_t>> painted = paintedBytes(f);
        ASSERT_FALSE(painted.empty());
        const std::vector<std::string> before = linesOf(*f.doc);

        takeFromView(ed, *f.view, false);
        const std::string text = ed.selectionText();
        EXPECT_EQ(fromForm(text, c.form), c.selected);
        std::string paintedText, rowsJoined;
        for (const auto& [lineNo, offset] : painted) paintedText += before[lineNo][offset];
        for (char ch : text)
            if (ch != '\n') rowsJoined += ch;
        EXPECT_EQ(rowsJoined, paintedText);

        // A box delete removes those bytes and nothing else, in one undo step.
        std::vector<std::string> expected = before;
        for (auto it = painted.rbegin(); it != painted.rend(); ++it) expected[it->first].erase(it->second, 1);
        ASSERT_TRUE(ed.deleteSelection());
        EXPECT_EQ(linesOf(*f.doc), expected);
        EXPECT_EQ(ed.caret(), (UndoPos{painted.begin()->first, painted.begin()->second}));  // the top-left corner
        EXPECT_TRUE(ed.undo());
        EXPECT_EQ(linesOf(*f.doc), before);
        EXPECT_FALSE(ed.undo());

        // Convert changes those bytes alone, in one undo step.
        takeFromView(ed, *f.view, false);
        ConvertParams upper;
        upper.caseMode = 1;
        ASSERT_TRUE(ed.convertTextWith(upper));
        expected = before;
        for (const auto& [lineNo, offset] : painted) {
            char& ch = expected[lineNo][offset];
            if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
        }
        EXPECT_EQ(linesOf(*f.doc), expected);
        EXPECT_TRUE(ed.undo());
        EXPECT_FALSE(ed.undo());
    }
}

TEST(BoxUnderWrapping, SortTakesTheRowsOfWrappedLines) {
    struct SortCase {
        const char* name;
        std::vector<std::string> lines;
        Point anchor, other;
        bool entireLines;
        std::vector<std::string> sorted;
    };
    const SortCase cases[] = {
        // Rows "cccccccccc" "aaaaaaaaaa", "bbbbb": the sorted rows go back to the box's places in order.
        {"rows", {"ccccccccccaaaaaaaaaa", "bbbbb"}, {0, 0}, {2, 3}, false, {"aaacccccccbbbaaaaaaa", "cccbb"}},
        // A line's key is its box bytes from every row: "bz" against "ba".
        {"entire lines", {"bbbbbbbbbbzbbbbbbbbb", "bbbbbbbbbba"}, {0, 0}, {3, 1}, true,
         {"bbbbbbbbbba", "bbbbbbbbbbzbbbbbbbbb"}},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.name);
        ViewFixture f(c.lines, TextForm::SingleByte, 10);
        Editor ed(*f.doc);
        drawBox(f, c.anchor, c.other);
        takeFromView(ed, *f.view, false);
        SortParams p;
        p.entireLines = c.entireLines;
        ASSERT_TRUE(ed.sortLinesWith(p));
        EXPECT_EQ(linesOf(*f.doc), c.sorted);
        EXPECT_TRUE(ed.undo());
        EXPECT_EQ(linesOf(*f.doc), c.lines);
    }
}

}  // namespace
}  // namespace tirn::editing
