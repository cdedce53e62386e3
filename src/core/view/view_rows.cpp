// Building the window's rows for painting, with line numbers and the selection.
#include <algorithm>

#include "core/view/edit_view.h"

namespace tirn::view {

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
        s.left = std::min(selection_.anchor.column, selection_.other.column);
        s.right = std::max(selection_.anchor.column, selection_.other.column);
        return s;
    }
    if (r.lineNo < a->pos.lineNo || r.lineNo > b->pos.lineNo) return s;
    s.kind = RowSelection::Bytes;
    s.from = r.lineNo == a->pos.lineNo ? a->pos.offset : 0;
    s.to = r.lineNo == b->pos.lineNo ? b->pos.offset : static_cast<size_t>(-1);
    return s;
}

int EditView::buildVisibleRows(std::vector<VisibleRow>& out, int extraAbove, int extraBelow) {
    if (!revalidate()) {
        out.clear();
        return 0;
    }
    RowPos boxTop, boxBottom;
    if (selection_.active && selection_.kind == SelectionKind::Box) {
        const TextPos& a = selection_.anchor.pos;
        const TextPos& b = selection_.other.pos;
        boxTop = {a.line, a.lineNo, rowIndexOf(a.line->text(), a.offset, layout_).start};
        boxBottom = {b.line, b.lineNo, rowIndexOf(b.line->text(), b.offset, layout_).start};
        if (rowBefore(boxBottom, boxTop)) std::swap(boxTop, boxBottom);
    }
    const RowPos caretAt = caretRow();
    RowPos r = top_;
    int above = 0;
    for (; above < extraAbove && prevRow(r); ++above) {}
    out.resize(size_t(above + visibleRows_ + std::max(0, extraBelow)));
    size_t n = 0;
    int64_t rowNumber = topRowNumber_ - above;
    for (; n < out.size(); ++n) {
        VisibleRow& v = out[n];
        ensureRowCount(r.line);
        v.pos = r;
        v.firstOfLine = r.start == 0;
        v.caretRow = r == caretAt;
        v.modified = r.line->modified();
        const uint64_t number = options_.nonLogicalLine ? uint64_t(rowNumber + 1) : uint64_t(r.lineNo + 1);
        v.lineNumber = lineNumberText(number, !options_.nonLogicalLine && !v.firstOfLine);
        RowContext ctx;
        ctx.line = r.line->text();
        ctx.row = spanOf(r);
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
        ctx.selection = rowSelection(r, boxTop, boxBottom);
        ctx.blockState = r.line->blockState;
        buildRow(ctx, v.built);
        // Painting keeps each line's block state current as it passes to the next line.
        if (v.built.lastOfLine && r.line->next()) r.line->next()->blockState = v.built.blockAfter;
        ++rowNumber;
        if (!nextRow(r)) {
            ++n;
            break;
        }
    }
    out.resize(n);
    return above;
}

}  // namespace tirn::view
