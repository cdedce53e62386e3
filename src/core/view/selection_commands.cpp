// Selections: stream, begun by command and box; the mouse in the text and the
// line-number area; double and triple clicks.
#include <algorithm>

#include "core/view/address_finder.h"
#include "core/view/edit_view.h"
#include "core/view/word_class.h"

namespace tirn::view {
namespace {

// Positions are ordered by line number, then by byte offset. The line pointer and column are not
// compared.
bool before(const TextPos& a, const TextPos& b) {
    return a.lineNo < b.lineNo || (a.lineNo == b.lineNo && a.offset < b.offset);
}

}  // namespace

// The virtual column survives only when eolOverCaret or freeCursor is set.
void EditView::clearSelection() {
    selection_ = {};
    if (virtualColumn_ >= 0 && !options_.eolOverCaret && !options_.freeCursor) virtualColumn_ = -1;
}

// An existing selection keeps its anchor and kind; only a missing one is started as a stream
// anchored at the caret.
void EditView::extendSelectionFromCaret() {
    if (!selection_.active) {
        selection_.active = true;
        selection_.kind = SelectionKind::Stream;
        selection_.anchor = {caret_, caretColumn()};
        selection_.other = selection_.anchor;
    }
    selection_.extending = true;
}

// This acts as a toggle: any active selection, of any kind, is cleared. Otherwise a Begun
// selection is anchored at the caret. It returns true either way.
bool EditView::selectBegin() {
    if (selection_.active) {
        clearSelection();
        return true;
    }
    selection_.active = selection_.extending = true;
    selection_.kind = SelectionKind::Begun;
    selection_.anchor = selection_.other = {caret_, caretColumn()};
    return true;
}

// Only an active box is cleared. An active selection of another kind is replaced by a new box at
// the caret.
bool EditView::boxBegin() {
    if (selection_.active && selection_.kind == SelectionKind::Box) {
        clearSelection();
        return true;
    }
    selection_.active = selection_.extending = true;
    selection_.kind = SelectionKind::Box;
    selection_.anchor = selection_.other = {caret_, caretColumn()};
    return true;
}

// selectEnd returns false with no selection. If the selection is no longer extending, the caret
// jumps to the other end. Otherwise extending stops and the ends are ordered so that the anchor
// comes first.
bool EditView::selectEnd() {
    if (!selection_.active) return false;
    if (!selection_.extending) {
        moveCaretTo(selection_.other.pos);
        afterMove(false);
        return true;
    }
    selection_.extending = false;
    auto& a = selection_.anchor;
    auto& o = selection_.other;
    if (before(o.pos, a.pos)) std::swap(a, o);
    if (selection_.kind == SelectionKind::Box && o.column < a.column) std::swap(a.column, o.column);
    return true;
}

// Both ends go through goTo, so each column is read after the caret has been placed. Equal
// positions leave no selection, with the caret at the caret position.
void EditView::selectRange(UndoPos anchor, UndoPos caret) {
    selection_ = {};
    goTo(anchor.line, anchor.offset);
    const SelectionEnd from{caret_, caretColumn()};
    goTo(caret.line, caret.offset);
    if (from.pos.line == caret_.line && from.pos.offset == caret_.offset) return;
    selection_.active = true;
    selection_.kind = SelectionKind::Stream;
    selection_.anchor = from;
    selection_.other = {caret_, caretColumn()};
}

bool EditView::selectAll() {
    if (!revalidate()) return false;
    Line* first = doc_.lines().first();
    Line* last = doc_.lines().last();
    selection_ = {};
    selection_.active = true;
    selection_.kind = SelectionKind::Stream;
    selection_.anchor = {{first, 0, 0}, 0};
    // The caret goes one byte short of the last line's length.
    moveCaretTo({last, doc_.lines().lineCount() - 1, last->length() - 1});
    selection_.other = {caret_, caretColumn()};
    // The last row comes to the bottom of the window.
    top_ = caretRow();
    // The loop stops early when prevRow fails at the first row of the document.
    for (int i = 0; i < visibleRows_ - 1 && prevRow(top_); ++i) {}
    topRowNumber_ = rowNumberOf(top_);
    desiredColumn_ = -1;
    return true;
}

// With shift, the selection is extended from its existing anchor, or from the caret if there is
// none. Without shift, a fresh stream selection is anchored at the clicked point.
void EditView::mousePress(int x, int y, bool shift) {
    if (!revalidate()) return;
    if (shift) {
        extendSelectionFromCaret();
        mouseSelecting_ = true;
        goToPoint(x, y, true);
        return;
    }
    if (selection_.active) clearSelection();
    goToPoint(x, y, false);
    // A new selection is anchored here and follows the mouse while the button is held.
    selection_.active = true;
    selection_.extending = true;
    selection_.kind = SelectionKind::Stream;
    selection_.anchor = selection_.other = {caret_, caretColumn()};
    mouseSelecting_ = true;
}

// A drag only moves the selecting end after a press has started selecting.
void EditView::mouseDrag(int x, int y) {
    if (!revalidate()) return;
    if (!mouseSelecting_) return;
    goToPoint(x, y, true);
}

// Releasing the button stops extending, so later caret moves no longer carry the selection's end.
void EditView::mouseRelease() {
    if (!mouseSelecting_) return;
    mouseSelecting_ = false;
    selection_.extending = false;
    // A click without a drag leaves no selection.
    if (selection_.anchor.pos.line == selection_.other.pos.line &&
        selection_.anchor.pos.offset == selection_.other.pos.offset)
        selection_ = {};
}

// The character starts exclude the line's final byte. The caret's character widens in both
// directions over neighbours with the same wordClass, except for classes 2 and 8, which select the
// one character only.
void EditView::selectWordAtCaret() {
    const std::string_view t = caret_.line->text();
    Cp932Codes codes(layout_.form);
    std::vector<size_t> starts;
    for (size_t q = 0; q + 1 < t.size(); q += charAt(layout_.form, t, q).length) starts.push_back(q);
    auto classAt = [&](size_t i) {
        const CharUnit u = charAt(layout_.form, t, starts[i]);
        return wordClass(t, starts[i], u, codes.codeOf(t, starts[i], u), rules_);
    };
    const auto it = std::lower_bound(starts.begin(), starts.end(), caret_.offset);
    // A caret past the last start, at the line end, selects nothing.
    if (it == starts.end()) return;
    size_t i = size_t(it - starts.begin());
    const int cls = classAt(i);
    size_t from = i, to = i + 1;
    if (cls != 2 && cls != 8) {
        while (from > 0 && classAt(from - 1) == cls) --from;
        while (to < starts.size() && classAt(to) == cls) ++to;
    }
    // The selection ends at the first character of a different class, or one byte short of the
    // line's size. The caret is moved to that end.
    const size_t endOffset = to < starts.size() ? starts[to] : t.size() - 1;
    selection_ = {};
    selection_.active = true;
    selection_.anchor = {{caret_.line, caret_.lineNo, starts[from]}, 0};
    moveCaretTo({caret_.line, caret_.lineNo, endOffset});
    selection_.other = {caret_, caretColumn()};
}

// When no address surrounds the caret, a word is selected and an empty result is returned.
// Otherwise the address span is selected, with the caret at its end.
EditView::ClickedAddress EditView::selectAddressOrWord() {
    selection_ = {};
    ClickedAddress found = addressAtCaret();
    if (found.text.empty()) {
        selectWordAtCaret();
        return found;
    }
    const AddressSpan a = addressAround(caret_.line->text(), caret_.offset, layout_.form);
    selection_.active = true;
    selection_.anchor = {{caret_.line, caret_.lineNo, a.start}, 0};
    moveCaretTo({caret_.line, caret_.lineNo, a.start + a.length});
    selection_.other = {caret_, caretColumn()};
    return found;
}

// The reported address is kept in clickedAddress_ for the caller.
void EditView::doubleClick(int x, int y) {
    if (!revalidate()) return;
    mouseSelecting_ = false;
    selection_ = {};
    goToPoint(x, y, false);
    // Opening is the GUI's business; here the address is selected and reported.
    clickedAddress_ = selectAddressOrWord();
}

// The point is only looked up; the caret and selection are left unchanged.
EditView::ClickedAddress EditView::addressAtPoint(int x, int y) {
    if (!revalidate()) return {};
    const TextPos p = positionAtPoint(x, y);
    const AddressSpan a = addressAround(p.line->text(), p.offset, layout_.form);
    if (!a.length) return {};
    return {std::string(p.line->text().substr(a.start, a.length)), a.email};
}

EditView::ClickedAddress EditView::addressAtCaret() const {
    if (!caret_.line) return {};
    const AddressSpan a = addressAround(caret_.line->text(), caret_.offset, layout_.form);
    if (!a.length) return {};
    return {std::string(caret_.line->text().substr(a.start, a.length)), a.email};
}

// The result tells whether anything ended up selected.
bool EditView::selectAddressAtCaret() {
    if (!revalidate()) return false;
    mouseSelecting_ = false;
    selectAddressOrWord();
    desiredColumn_ = -1;
    scrollCaretIntoView(false);
    return selection_.active;
}

// Text is returned only for a stream or Begun selection lying within one line. It is read between
// the smaller and the larger offset, whichever end is the anchor.
std::string EditView::selectedLineText() const {
    if (!selection_.active || selection_.kind == SelectionKind::Box) return {};
    const TextPos& a = selection_.anchor.pos;
    const TextPos& b = selection_.other.pos;
    if (a.line != b.line || !a.line) return {};
    const auto [from, to] = std::minmax(a.offset, b.offset);
    return std::string(a.line->text().substr(from, to - from));
}

TextPos EditView::positionAt(int x, int y) {
    if (!revalidate()) return {};
    return positionAtPoint(x, y);
}

// The range is half-open: the point at the selection's start counts as inside, and the point at
// its end does not.
bool EditView::pointInSelection(int x, int y) {
    if (!selection_.active || selection_.kind == SelectionKind::Box || !revalidate()) return false;
    TextPos a = selection_.anchor.pos, b = selection_.other.pos;
    if (before(b, a)) std::swap(a, b);
    const TextPos p = positionAtPoint(x, y);
    return !before(p, a) && before(p, b);
}

void EditView::tripleClick(int x, int y) {
    if (!revalidate()) return;
    mouseSelecting_ = false;
    goToPoint(x, y, false);
    selectLineAt(y);
}

// The anchor is put at offset 0 of the line at row y. The other end goes to the start of the next
// line, so the line end is included, or, on the last line, one byte short of its length.
void EditView::selectLineAt(int y) {
    if (!revalidate()) return;
    goToPoint(metrics_.textLeft(), y, false);
    selection_ = {};
    selection_.active = true;
    selection_.anchor = {{caret_.line, caret_.lineNo, 0}, 0};
    if (Line* n = caret_.line->next()) moveCaretTo({n, caret_.lineNo + 1, 0});
    else moveCaretTo({caret_.line, caret_.lineNo, caret_.line->length() - 1});
    selection_.other = {caret_, caretColumn()};
}

}  // namespace tirn::view
