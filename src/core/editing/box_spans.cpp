// The bytes a box selection covers, row by row as the view shows them.
#include "core/editing/box_spans.h"

#include <algorithm>
#include <climits>
#include <tuple>
#include <utility>

#include "core/editing/text_helpers.h"

namespace tirn::editing {

BoxShape::BoxShape(const EditSelection& s, MemoryForm form, int tabWidth)
    : left_(s.leftColumn), right_(s.rightColumn) {
    // Without a layout every line is one row, so both row indexes are 0 and only the line numbers
    // order the ends.
    std::pair<size_t, int> top{s.anchor.line, s.layout ? s.anchorRow : 0};
    std::pair<size_t, int> bottom{s.other.line, s.layout ? s.otherRow : 0};
    if (bottom < top) std::swap(top, bottom);
    std::tie(topLine_, topRow_) = top;
    std::tie(bottomLine_, bottomRow_) = bottom;
    if (s.layout) {
        layout_ = *s.layout;
        wrapped_ = true;
    } else {
        layout_.form = form;
        layout_.tabWidth = tabWidth;
    }
}

std::vector<BoxSpan> BoxShape::spans(size_t lineNo, std::string_view text) const {
    std::vector<BoxSpan> out;
    if (lineNo < topLine_ || lineNo > bottomLine_) return out;
    // Unwrapped: offsets come from column counting with the constructor's form and tab width.
    if (!wrapped_) {
        // Every line is one row.
        if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
        BoxSpan& s = out.emplace_back();
        s.from = offsetAtColumn(text, left_, layout_.form, layout_.tabWidth);
        // The max keeps the span from running backwards when the right column lands before `from`.
        s.to = std::max(s.from, offsetAtColumn(text, right_, layout_.form, layout_.tabWidth));
        // A line shorter than the left column gets padding: for "ab" (two columns) and left column
        // 5, `from` is 2, at column 2, so padColumns is 3.
        if (s.from >= text.size()) s.padColumns = left_ - columnAt(text, s.from, layout_.form, layout_.tabWidth);
        return out;
    }
    // Only the top and bottom lines are cut by row; a line between them takes every row, the loop
    // ending at its last row.
    const int first = lineNo == topLine_ ? topRow_ : 0;
    const int last = lineNo == bottomLine_ ? bottomRow_ : INT_MAX;
    size_t start = 0;
    for (int index = 0; index <= last; ++index) {
        const view::RowSpan row = view::layoutRow(text, start, layout_);
        if (index >= first) {
            const view::ColumnPos from = view::byteForColumn(text, row, left_, layout_);
            BoxSpan& s = out.emplace_back();
            s.from = from.pos;
            s.to = std::max(from.pos, view::byteForColumn(text, row, right_, layout_).pos);
            // Only the line's last row can be padded; an earlier short row ends where the text
            // wraps on.
            if (row.next == view::kNoRow && from.pos >= row.end) s.padColumns = left_ - from.column;
        }
        if (row.next == view::kNoRow) break;
        start = row.next;
    }
    return out;
}

void forEachSpanFromTheEnd(const BoxShape& box, const TextOps& ops, Cursor& at,
                           const std::function<void(const BoxSpan& span)>& edit) {
    if (!at.line) at = ops.start();
    for (size_t n = box.topLine(); n <= box.bottomLine(); ++n) {
        at = ops.seek(at, {n, 0});
        // Seeking past the document's last line leaves the cursor on another line number.
        if (at.lineNo != n) break;  // the document ends inside the box
        const std::vector<BoxSpan> spans = box.spans(n, at.line->text());
        // Last span first, so an edit changes no offset of a span still to come on this line.
        for (auto span = spans.rbegin(); span != spans.rend(); ++span) {
            at = ops.seek(at, {n, span->from});
            edit(*span);
        }
    }
}

void placeAtCorner(Editor& editor, const BoxShape& box) {
    Line* top = editor.document().lines().lineAt(box.topLine());
    if (!top) return;
    const std::vector<BoxSpan> spans = box.spans(box.topLine(), top->text());
    if (spans.empty()) return;
    // The first span's start and padding put the caret at the box's left column on its top row.
    editor.setCaret(top, box.topLine(), spans.front().from, spans.front().padColumns);
}

}  // namespace tirn::editing
