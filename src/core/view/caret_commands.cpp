// The caret: primitive moves, the movement commands, word moves with the kana
// rules, go to and go to point.
#include <algorithm>

#include "core/view/edit_view.h"
#include "core/view/word_class.h"

namespace tirn::view {

// Nothing changes while both the top row and the caret have a line. Otherwise everything resets to
// the first line, and the selection, desired column and virtual column are cleared. Returns false
// only when the document has no first line.
bool EditView::revalidate() {
    if (top_.line && caret_.line) return true;
    if (!doc_.lines().first()) return false;
    top_ = {doc_.lines().first(), 0, 0};
    caret_ = {doc_.lines().first(), 0, 0};
    topRowNumber_ = 0;
    selection_ = {};
    desiredColumn_ = virtualColumn_ = -1;
    return true;
}

RowPos EditView::caretRow() const {
    if (!caret_.line) return {};
    // The row start is recomputed only when the caret's line, offset, wrap width or the text
    // generation differs from the last call. The cache members are written from this const method.
    if (caretRowLine_ != caret_.line || caretRowOffset_ != caret_.offset || caretRowWrap_ != layout_.wrapWidth ||
        caretRowGeneration_ != generation_) {
        caretRowStart_ = rowIndexOf(caret_.line->text(), caret_.offset, layout_).start;
        caretRowLine_ = caret_.line;
        caretRowOffset_ = caret_.offset;
        caretRowWrap_ = layout_.wrapWidth;
        caretRowGeneration_ = generation_;
    }
    return {caret_.line, caret_.lineNo, caretRowStart_};
}

int EditView::caretColumn() const {
    if (!caret_.line) return 0;
    const RowPos r = caretRow();
    const int col = columnOf(caret_.line->text(), r.start, caret_.offset, layout_);
    // A virtual column beyond the real one wins, so a caret past the line end reports the column
    // where it is drawn.
    return std::max(col, virtualColumn_);
}

int EditView::caretCharColumns() const {
    if (!caret_.line) return 1;
    const std::string_view t = caret_.line->text();
    // At the line end, or past the text, the caret counts as one column wide.
    if (caret_.offset >= t.size() || t[caret_.offset] == '\n') return 1;
    return charAt(layout_.form, t, caret_.offset).wide ? 2 : 1;
}

const std::vector<RowPos>& EditView::windowRows() const {
    // nextRow() is reached through a non-const pointer. The rows are cached on the top row, wrap
    // width, visible row count and generation.
    auto* self = const_cast<EditView*>(this);
    const bool sameLayout = windowRowsWrap_ == layout_.wrapWidth && windowRowsCount_ == visibleRows_ &&
                            windowRowsGeneration_ == generation_ && !windowRows_.empty();
    // Rolling by one row shifts the rows instead of laying the window out again.
    if (sameLayout && !(windowRowsTop_ == top_)) {
        // The top has moved down one row, onto the old second row: drop the first row and append
        // the row after the old last one. The row is appended only if there is room, which is not
        // the case when the window already reached the document's end.
        if (windowRows_.size() > 1 && windowRows_[1] == top_) {
            windowRows_.erase(windowRows_.begin());
            RowPos r = windowRows_.back();
            if (self->nextRow(r) && int(windowRows_.size()) < visibleRows_) windowRows_.push_back(r);
            windowRowsTop_ = top_;
        } else {
            RowPos r = top_;
            // The top has moved up one row, so its next row is the old first row: insert it at the
            // front and trim the list back to visibleRows_.
            if (self->nextRow(r) && r == windowRows_.front()) {
                windowRows_.insert(windowRows_.begin(), top_);
                if (int(windowRows_.size()) > visibleRows_) windowRows_.pop_back();
                windowRowsTop_ = top_;
            }
        }
    }
    // Any other change rebuilds up to visibleRows_ rows from the top, stopping early at the
    // document's last row.
    if (!(windowRowsTop_ == top_) || !sameLayout) {
        windowRows_.clear();
        RowPos r = top_;
        for (int i = 0; i < visibleRows_; ++i) {
            windowRows_.push_back(r);
            if (!self->nextRow(r)) break;
        }
        windowRowsTop_ = top_;
        windowRowsWrap_ = layout_.wrapWidth;
        windowRowsCount_ = visibleRows_;
        windowRowsGeneration_ = generation_;
    }
    return windowRows_;
}

int EditView::caretWindowRow() const {
    if (!caret_.line || !top_.line) return -1;
    const RowPos c = caretRow();
    const auto& rows = windowRows();
    // Returns -1 when the caret's row is not among the window rows, that is, off screen.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] == c) return int(i);
    return -1;
}

int EditView::desiredOrCurrentColumn() const {
    // The desired column survives vertical moves, so passing over a short line does not lose the
    // column.
    return desiredColumn_ >= 0 ? desiredColumn_ : caretColumn();
}

// Puts the caret in row r at a column, clamped to the row: a row that is not
// the line's last ends before the next row's first character.
void EditView::placeCaretInRow(const RowPos& r, int column) {
    const std::string_view t = r.line->text();
    const RowSpan span = spanOf(r);
    ColumnPos cp = byteForColumn(t, span, column, layout_);
    // For example, in a row whose next row starts at byte 20, a column past the row's end yields
    // byte 20. That is pulled back to the last character start before 20, keeping the caret in its
    // own row. The pos > span.start test keeps it from moving before the row.
    if (span.next != kNoRow && cp.pos >= span.next && cp.pos > span.start) {
        cp.pos = prevCharStart(layout_.form, t, span.start, span.next);
    }
    caret_ = {r.line, r.lineNo, cp.pos};
    if (desiredColumn_ < 0) desiredColumn_ = column;
    // A caret beyond the end of a shorter line is shown at the desired column.
    const bool atLineEnd = cp.pos + 1 >= t.size();
    const bool virtualAllowed = options_.eolOverCaret || options_.freeCursor || selection_.kind == SelectionKind::Box;
    // With column 30 asked for on a line that ends at column 10, and free cursor on with a wrap
    // width of 80, the virtual column becomes 30. It is never set at or before the real column,
    // and it is capped at wrapWidth - 1.
    virtualColumn_ = (atLineEnd && virtualAllowed && column > cp.column)
                         ? std::min(column, layout_.wrapWidth - 1) : -1;
    followCaret();
}

void EditView::placeCaretAtWindowRow(int windowRow, int column) {
    RowPos r = top_;
    // Walks down windowRow rows from the top; nextRow() stops the walk at the document's last row.
    for (int i = 0; i < windowRow && nextRow(r); ++i) {}
    placeCaretInRow(r, column);
}

void EditView::moveCaretTo(const TextPos& p) {
    caret_ = p;
    // The virtual column is dropped; callers that keep one set it again after this call.
    virtualColumn_ = -1;
    followCaret();
}

// An extending selection follows the caret.
void EditView::followCaret() {
    if (selection_.active && selection_.extending) {
        selection_.other.pos = caret_;
        // The column takes the virtual column when that is larger, so a box selection can reach
        // past a short line's end.
        selection_.other.column = std::max(columnOf(caret_.line->text(), caretRow().start, caret_.offset, layout_),
                                           virtualColumn_);
    }
}

void EditView::afterMove(bool keepDesired) {
    // Vertical moves pass true so the desired column is kept; every other move clears it.
    if (!keepDesired) desiredColumn_ = -1;
    scrollCaretIntoView(false);
}

// Brings the caret into the window: above the top it becomes the top row (or
// the middle when asked), below the window the bottom row.
void EditView::scrollCaretIntoView(bool centre) {
    if (!caret_.line) return;
    const RowPos c = caretRow();
    if (caretWindowRow() < 0) {
        // The direction is taken before top_ is replaced. Above the window, the caret's row
        // becomes the top (0 rows back). Below it, the top steps visibleRows_ - 1 rows back so the
        // caret is the bottom row. prevRow() stops at the first row.
        const bool above = rowBefore(c, top_);
        top_ = c;
        const int back = centre ? visibleRows_ / 2 : above ? 0 : visibleRows_ - 1;
        for (int i = 0; i < back && prevRow(top_); ++i) {}
        topRowNumber_ = rowNumberOf(top_);
    }
    const int col = caretColumn();
    // The horizontal scroll keeps the caret column within the visibleColumns() columns starting at
    // hscroll_.
    if (col < hscroll_) hscroll_ = col;
    else if (col >= hscroll_ + visibleColumns()) hscroll_ = col - visibleColumns() + 1;
}

bool EditView::csrRight() {
    const std::string_view t = caret_.line->text();
    const bool virtualAllowed = options_.freeCursor || selection_.kind == SelectionKind::Box;
    // At the line end, with free cursor or a box selection, the column grows by one and the caret
    // never wraps to the next line. It returns false at wrapWidth - 1. Without either setting, the
    // caret goes to the next line's start and returns false on the last line.
    if (caret_.offset + 1 >= t.size()) {
        if (virtualAllowed) {
            const int col = caretColumn();
            if (col >= layout_.wrapWidth - 1) return false;
            virtualColumn_ = col + 1;
            followCaret();
            afterMove(false);
            return true;
        }
        Line* n = caret_.line->next();
        if (!n) return false;
        moveCaretTo({n, caret_.lineNo + 1, 0});
    } else {
        moveCaretTo({caret_.line, caret_.lineNo, caret_.offset + charAt(layout_.form, t, caret_.offset).length});
    }
    afterMove(false);
    return true;
}

bool EditView::csrLeft() {
    if (virtualColumn_ >= 0) {
        const int actual = columnOf(caret_.line->text(), caretRow().start, caret_.offset, layout_);
        // The caret steps back one virtual column while it stays past the real column. With the
        // real column at 10, a virtual 12 becomes 11; from 11 the virtual column is cleared and
        // the caret shows at 10.
        if (virtualColumn_ - 1 > actual) {
            --virtualColumn_;
            followCaret();
            afterMove(false);
            return true;
        }
        virtualColumn_ = -1;
        followCaret();
        afterMove(false);
        return true;
    }
    // From a line's start the caret goes to the previous line's end; on the first line the result
    // is false.
    if (caret_.offset == 0) {
        Line* p = caret_.line->prev();
        if (!p) return false;
        moveCaretTo({p, caret_.lineNo - 1, p->length() - 1});
    } else {
        moveCaretTo({caret_.line, caret_.lineNo,
                     prevCharStart(layout_.form, caret_.line->text(), 0, caret_.offset)});
    }
    afterMove(false);
    return true;
}

bool EditView::csrDown() {
    RowPos c = caretRow();
    RowPos n = c;
    // The document's last row is checked first, so the text never rolls there.
    if (!nextRow(n)) return false;
    const int column = desiredOrCurrentColumn();
    // In the last three window rows (17–19 of 20) the text rolls instead of the caret moving. From
    // the third key repeat on, the fast roll is used.
    if (caretWindowRow() >= visibleRows_ - 3 && caretWindowRow() >= 0) {
        // Near the bottom the text rolls instead, faster once the key repeats.
        return repeatCount_ >= 3 ? fastRollUp() : normalRollUp();
    }
    desiredColumn_ = column;
    placeCaretInRow(n, column);
    afterMove(true);
    return true;
}

bool EditView::csrUp() {
    const int wr = caretWindowRow();
    // In window row 0 or 1 a roll down is tried first; when it fails, the caret moves up a row as
    // usual.
    if (wr >= 0 && wr <= 1) {
        if (normalRollDown()) return true;
    }
    RowPos c = caretRow();
    if (!prevRow(c)) return false;
    const int column = desiredOrCurrentColumn();
    desiredColumn_ = column;
    placeCaretInRow(c, column);
    afterMove(true);
    return true;
}

bool EditView::begLine() {
    const std::string_view t = caret_.line->text();
    size_t target = 0;
    // A press away from the line start goes to offset 0. A press already at 0, with no virtual
    // column, skips leading blanks and tabs, stopping before the last byte. Repeated presses
    // therefore alternate between the two positions.
    if (caret_.offset == 0 && virtualColumn_ < 0) {
        while (target + 1 < t.size() && (t[target] == ' ' || t[target] == '\t')) ++target;
    }
    moveCaretTo({caret_.line, caret_.lineNo, target});
    afterMove(false);
    return true;
}

bool EditView::endLine() {
    moveCaretTo({caret_.line, caret_.lineNo, caret_.line->length() - 1});
    afterMove(false);
    return true;
}

bool EditView::leftSide() {
    // Goes to the start of the caret's wrapped row, not of the whole line.
    moveCaretTo({caret_.line, caret_.lineNo, caretRow().start});
    afterMove(false);
    return true;
}

bool EditView::rightSide() {
    const RowPos r = caretRow();
    const RowSpan span = spanOf(r);
    size_t target = span.end;
    // On a row that is not the line's last, the caret stops on the row's last character, the same
    // clamp placeCaretInRow() uses.
    if (span.next != kNoRow) target = prevCharStart(layout_.form, r.line->text(), span.start, span.next);
    moveCaretTo({caret_.line, caret_.lineNo, target});
    afterMove(false);
    return true;
}

bool EditView::wordRight() {
    const std::string_view t = caret_.line->text();
    size_t p = caret_.offset;
    // From the line end the caret goes to the next line's start; on the last line the result is
    // false.
    if (p + 1 >= t.size()) {
        Line* n = caret_.line->next();
        if (!n) return false;
        moveCaretTo({n, caret_.lineNo + 1, 0});
        afterMove(false);
        return true;
    }
    Cp932Codes codes(layout_.form);
    int counted = 0;
    bool kana = false;
    bool atDelimiter = false;
    while (p + 1 < t.size()) {
        const CharUnit u = charAt(layout_.form, t, p);
        const uint16_t code = codes.codeOf(t, p, u);
        if (isWordDelimiter(t, p, u, code, rules_)) {
            atDelimiter = true;
            break;
        }
        // After a double-byte character with lead byte 0x82, the run goes on only through lead
        // bytes 0x82 and 0x81. A single-byte character, or any other lead byte, ends the word
        // there.
        if (u.wide) {
            const int lead = code >> 8;
            if (lead == 0x82) kana = true;
            else if (kana && lead != 0x81) break;
        } else if (kana) {
            break;
        }
        p += u.length;
        ++counted;
    }
    // When the run stopped at a delimiter, the delimiters after it are skipped too, so the caret
    // lands on the next word. A newline reached after at least one counted character is not
    // skipped.
    if (atDelimiter && !(t[p] == '\n' && counted > 0)) {
        while (p + 1 < t.size()) {
            const CharUnit u = charAt(layout_.form, t, p);
            if (!isWordDelimiter(t, p, u, codes.codeOf(t, p, u), rules_)) break;
            p += u.length;
        }
    }
    moveCaretTo({caret_.line, caret_.lineNo, p});
    afterMove(false);
    return true;
}

bool EditView::wordLeft() {
    if (caret_.offset == 0) {
        Line* p = caret_.line->prev();
        if (!p) return false;
        moveCaretTo({p, caret_.lineNo - 1, p->length() - 1});
        afterMove(false);
        return true;
    }
    const std::string_view t = caret_.line->text();
    std::vector<size_t> starts;
    // The start of every character before the caret is collected so the scan can step back one
    // character at a time.
    for (size_t q = 0; q < caret_.offset; q += charAt(layout_.form, t, q).length) starts.push_back(q);
    Cp932Codes codes(layout_.form);
    auto delim = [&](size_t q, CharUnit u, uint16_t code) { return isWordDelimiter(t, q, u, code, rules_); };
    size_t i = starts.size();
    // Delimiters just left of the caret are passed first.
    while (i > 0) {
        const size_t q = starts[i - 1];
        const CharUnit u = charAt(layout_.form, t, q);
        if (!delim(q, u, codes.codeOf(t, q, u))) break;
        --i;
    }
    bool passed = false;
    bool first = true;
    while (i > 0) {
        const size_t q = starts[i - 1];
        const CharUnit u = charAt(layout_.form, t, q);
        const uint16_t code = codes.codeOf(t, q, u);
        if (delim(q, u, code)) break;
        const bool kana = u.wide && (code >> 8) == 0x82;
        // Characters are passed back to a delimiter. Once a character without lead byte 0x82 has
        // been passed, a 0x82 character ends the word. In "X" + "abc", where X has lead 0x82,
        // stepping left from after "c" stops at "a". A 0x82 run next to the caret joins the
        // characters before it.
        if (!first && kana && passed) break;
        if (!kana) passed = true;
        first = false;
        --i;
    }
    // If nothing was stepped over, the caret stays where it is.
    moveCaretTo({caret_.line, caret_.lineNo, i < starts.size() ? starts[i] : caret_.offset});
    afterMove(false);
    return true;
}

void EditView::goTo(size_t lineNo, size_t offset) {
    if (!revalidate()) return;
    // Editing puts the caret back through here after changing text in place:
    // rows remembered for the window may no longer hold.
    textChanged();
    const size_t count = doc_.lines().lineCount();
    lineNo = std::min(lineNo, count ? count - 1 : 0);
    Line* l = doc_.lines().lineAt(lineNo);
    // The offset is clamped to the line end, then snapped to a character start so it never lands
    // inside a double-byte character.
    offset = std::min(offset, l->length() - 1);
    offset = snapToCharStart(layout_.form, l->text(), offset);
    moveCaretTo({l, lineNo, offset});
    desiredColumn_ = -1;
    scrollCaretIntoView(true);   // a jump shows the caret mid-window
}

bool EditView::centreCaretRow() {
    if (!revalidate()) return false;
    RowPos top = caretRow();
    // The top becomes the row half a window above the caret's row, or the first row when the text
    // is shorter above. topRowNumber_ is recomputed only when the top actually changes.
    for (int i = 0; i < visibleRows_ / 2 && prevRow(top); ++i) {}
    if (!(top == top_)) {
        top_ = top;
        topRowNumber_ = rowNumberOf(top_);
    }
    return true;
}

// The text position a point of the window falls on: its row counted from the
// top row (stopping at the document's last row) and the column nearest x.
TextPos EditView::positionAtPoint(int x, int y) {
    // With wideLine 4, rowHeight 16, one ruler row and y = 50: (50 - 4) / 16 = 2, minus 1 gives
    // window row 1. Points above the rows clamp to 0.
    const int windowRow = std::max(0, (y - metrics_.wideLine) / metrics_.rowHeight - metrics_.rulerRows);
    RowPos r = top_;
    for (int i = 0; i < windowRow && nextRow(r); ++i) {}
    const int column = std::min(hscroll_ + columnForX(x), layout_.wrapWidth - 1);
    const RowSpan span = spanOf(r);
    const std::string_view t = r.line->text();
    const ColumnPos cp = byteForColumn(t, span, column, layout_);
    size_t pos = cp.pos;
    if (span.next != kNoRow) {
        const CharUnit u = charAt(layout_.form, t, pos);
        // A column past a wrapped row's end is clamped to its last character, as in
        // placeCaretInRow().
        if (pos >= span.next) {
            pos = prevCharStart(layout_.form, t, span.start, span.next);
        } else if (column >= layout_.wrapWidth - 1 && u.wide && pos + u.length == span.next) {
            // The last column holds half of a double-byte character: the click
            // belongs to the next row.
            pos = span.next;
        }
    }
    return {r.line, r.lineNo, pos};
}

void EditView::goToPoint(int x, int y, bool extend) {
    if (!revalidate()) return;
    const TextPos p = positionAtPoint(x, y);
    // A plain click clears an existing selection unless a mouse selection is under way; extend
    // keeps it. Nothing is scrolled here.
    if (!extend && selection_.active && !mouseSelecting_) clearSelection();
    moveCaretTo(p);
    desiredColumn_ = -1;
}

}  // namespace tirn::view
