// Building the window's rows for painting, with line numbers and the selection.
#include <algorithm>
#include <limits>

#include "core/view/edit_view.h"

namespace tirn::view {

// Orders the two ends so that a is the earlier one by line, then offset. A box selection is tested
// by row position and yields columns. A stream selection yields the row's byte range. A row
// outside the selection gets the default RowSelection.
RowSelection EditView::rowSelection(const RowPos& r, const RowPos& boxTop, const RowPos& boxBottom) const {
    RowSelection s;
    if (!selection_.active) return s;
    const SelectionEnd* a = &selection_.anchor;
    const SelectionEnd* b = &selection_.other;
    if (b->pos.lineNo < a->pos.lineNo || (b->pos.lineNo == a->pos.lineNo && b->pos.offset < a->pos.offset))
        std::swap(a, b);
    if (selection_.kind == SelectionKind::Box) {
        if (rowBefore(r, boxTop) || rowBefore(boxBottom, r)) return s;
        s.kind = RowSelection::Columns;
        // The columns come from the stored ends, not the swapped ones, and min/max makes their
        // order irrelevant.
        s.left = std::min(selection_.anchor.column, selection_.other.column);
        s.right = std::max(selection_.anchor.column, selection_.other.column);
        return s;
    }
    if (r.lineNo < a->pos.lineNo || r.lineNo > b->pos.lineNo) return s;
    s.kind = RowSelection::Bytes;
    s.from = r.lineNo == a->pos.lineNo ? a->pos.offset : 0;
    // size_t(-1) marks a selection that runs on past this line's end.
    s.to = r.lineNo == b->pos.lineNo ? b->pos.offset : static_cast<size_t>(-1);
    return s;
}

void EditView::fillRow(VisibleRow& v, const RowPos& r, std::string_view text, const RowSpan& span, int64_t rowNumber,
                       const RowPos& boxTop, const RowPos& boxBottom, const PreeditSplice* splice) {
    v.pos = r;
    v.firstOfLine = span.start == 0;
    v.modified = r.line->modified();
    // rowNumber is zero-based, so both numberings add 1.
    const uint64_t number = options_.nonLogicalLine ? uint64_t(rowNumber + 1) : uint64_t(r.lineNo + 1);
    // The flag is set only for a row that continues a logical line, and only while lines (not
    // rows) are numbered.
    v.lineNumber = lineNumberText(number, !options_.nonLogicalLine && !v.firstOfLine);
    RowContext ctx;
    ctx.line = text;
    ctx.row = span;
    ctx.layout = &layout_;
    ctx.options = &options_;
    ctx.converter = &*converter_;
    ctx.keywords = keywords_;
    ctx.keywordMask = doc_.keywordMask;
    ctx.lastLine = r.line->next() == nullptr;
    ctx.readOnly = doc_.readOnly();
    ctx.bookmarked = r.line->bookmarked();
    ctx.softBreak = r.line->flags & LineSoftBreak;
    ctx.japaneseCodePage = japaneseCodePage_;
    ctx.htmlTags = doc_.typeLetter == 'H';
    ctx.selection = rowSelection(r, boxTop, boxBottom);
    ctx.blockState = r.line->blockState;
    ctx.splice = splice;
    ctx.preedit = splice ? &preedit_ : nullptr;
    buildRow(ctx, v.built);
    // Painting keeps each line's block state current as it passes to the next line.
    if (v.built.lastOfLine && r.line->next()) r.line->next()->blockState = v.built.blockAfter;
}

// Returns how many rows were actually built above top_, which is fewer than extraAbove near the
// first row. If revalidate fails, the list is cleared and 0 is returned.
int EditView::buildVisibleRows(std::vector<VisibleRow>& out, int extraAbove, int extraBelow) {
    if (!revalidate()) {
        out.clear();
        return 0;
    }
    RowPos boxTop, boxBottom;
    if (selection_.active && selection_.kind == SelectionKind::Box) {
        const TextPos& a = selection_.anchor.pos;
        const TextPos& b = selection_.other.pos;
        // Each box end is moved to the start of the row that holds it, so rowBefore compares whole
        // rows.
        boxTop = {a.line, a.lineNo, rowIndexOf(a.line->text(), a.offset, layout_).start};
        boxBottom = {b.line, b.lineNo, rowIndexOf(b.line->text(), b.offset, layout_).start};
        if (rowBefore(boxBottom, boxTop)) std::swap(boxTop, boxBottom);
    }
    const RowPos caretAt = caretRow();
    RowPos r = top_;
    int above = 0;
    for (; above < extraAbove && prevRow(r); ++above) {}
    // Slots are sized for the best case and trimmed to the rows actually filled at the end.
    out.resize(size_t(above + visibleRows_ + std::max(0, extraBelow)));
    size_t n = 0;
    int64_t rowNumber = topRowNumber_ - above;
    for (; n < out.size(); ++n) {
        ensureRowCount(r.line);
        if (composing() && r.line == caret_.line) {
            // The caret line with the composition spliced in, from the row of
            // the same index on: it may take more rows than the line itself.
            const PreeditSplice splice = preeditSplice();
            const std::string_view composed = splice.composed;
            const size_t cursorRow = rowContaining(composed, splice.composedOffsetOf(preedit_.cursor), layout_);
            // Starts the composed text at the same row index that r has in the plain line. This
            // way a top_ that sits mid-line still begins at the matching composed row.
            size_t start = rowStartAt(composed, rowIndexOf(r.line->text(), r.start, layout_).index, layout_);
            for (;;) {
                const RowSpan span = layoutRow(composed, start, layout_);
                const RowPos at{r.line, r.lineNo, splice.lineOffsetOf(start)};
                fillRow(out[n], at, composed, span, rowNumber++, boxTop, boxBottom, &splice);
                out[n].caretRow = start == cursorRow;
                // Stops at the composed line's last row or when every slot is filled, whichever
                // comes first.
                if (span.next == kNoRow || n + 1 == out.size()) break;
                ++n;
                start = span.next;
            }
            // r is moved to the plain line's last row so that nextRow steps on to the following
            // line, however many rows the composition took.
            r.start = rowStartAt(r.line->text(), std::numeric_limits<int>::max(), layout_);   // its last row
        } else {
            fillRow(out[n], r, r.line->text(), spanOf(r), rowNumber++, boxTop, boxBottom, nullptr);
            out[n].caretRow = r == caretAt;
        }
        // At the document's last row the loop's own increment is skipped, so this row is counted
        // here before leaving.
        if (!nextRow(r)) {
            ++n;
            break;
        }
    }
    out.resize(n);
    return above;
}

}  // namespace tirn::view
