// The input method's composition in the view: where it sits in the caret line,
// where its cursor is drawn, and the scroll that keeps that cursor in sight.
#include <algorithm>
#include <utility>

#include "core/view/edit_view.h"

namespace tirn::view {

PreeditSplice EditView::preeditSplice() const {
    const std::string_view text = caret_.line->text();
    const int lineColumn = columnOf(text, caretRow().start, caret_.offset, layout_);
    // A caret beyond the line end composes there: the gap shows as spaces, as
    // the commit will fill it.
    const size_t padding = size_t(std::max(0, virtualColumn_ - lineColumn));
    return splicePreedit(text, caret_.offset, padding, preedit_, preeditStandIns_, layout_.form);
}

void EditView::setPreedit(Preedit preedit) {
    if (preedit.empty() || !caret_.line) {
        clearPreedit();
        return;
    }
    preedit.cursor = std::min(preedit.cursor, preedit.text.size());
    preeditStandIns_ = preeditStandIns(preedit, layout_.form);
    preedit_ = std::move(preedit);
    scrollCaretIntoView(false);
    // The composition may carry its cursor rows below the caret: roll the text
    // forward while the caret's own row stays in the window.
    for (DisplayCaret d = displayCaret(); d.windowRow >= visibleRows_ && caretWindowRow() > 0; d = displayCaret()) {
        RowPos t = top_;
        if (!nextRow(t)) break;
        top_ = t;
        ++topRowNumber_;
    }
    const int column = displayCaret().column;
    if (column < hscroll_) hscroll_ = column;
    else if (column >= hscroll_ + visibleColumns()) hscroll_ = column - visibleColumns() + 1;
}

EditView::DisplayCaret EditView::displayCaret() const {
    const int row = caretWindowRow();
    if (!composing() || row < 0) return {row, caretColumn()};
    const PreeditSplice s = preeditSplice();
    const int caretIndex = rowIndexOf(caret_.line->text(), caret_.offset, layout_).index;
    const size_t cursor = s.composedOffsetOf(preedit_.cursor);
    const RowIndex at = rowIndexOf(s.composed, cursor, layout_);
    return {row - caretIndex + at.index, columnOf(s.composed, at.start, cursor, layout_)};
}

void EditView::selectInCaretLine(size_t from, size_t to) {
    if (!caret_.line) return;
    const std::string_view t = caret_.line->text();
    const size_t end = t.empty() ? 0 : t.size() - 1;   // the "\n" stays
    from = snapToCharStart(layout_.form, t, std::min(from, end));
    to = snapToCharStart(layout_.form, t, std::min(to, end));
    if (to < from) std::swap(from, to);
    selection_ = {};
    if (from < to) {
        selection_.active = true;
        selection_.anchor = {{caret_.line, caret_.lineNo, from}, 0};
    }
    moveCaretTo({caret_.line, caret_.lineNo, to});
    if (selection_.active) selection_.other = {caret_, caretColumn()};
    afterMove(false);
}

}  // namespace tirn::view
