// The jump commands of the view: line numbers, the saved position, marked and
// modified lines, the matching bracket or tag, the ends of the text and of the
// window, and placing the caret row at the top, middle or bottom.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/view/edit_view.h"
#include "core/view/tag_pairs.h"

namespace tirn::view {

namespace {
constexpr char kOpenBrackets[] = "({[<";
constexpr char kCloseBrackets[] = ")}]>";
}  // namespace

void EditView::savePosition() {
    savedPos_ = {true, caret_.lineNo, caret_.offset, std::max(0, caretWindowRow()), desiredColumn_};
}

// Moves to the start of a line found by a jump: the caret is placed, the window
// shows it (in the middle with JumpCenter) and the selection follows.
void EditView::landOnLine(size_t lineNo, size_t offset) {
    Line* l = doc_.lines().lineAt(lineNo);
    offset = snapToCharStart(layout_.form, l->text(), std::min(offset, l->length() - 1));
    moveCaretTo({l, lineNo, offset});
    desiredColumn_ = -1;
    scrollCaretIntoView(false);
    if (options_.jumpCenter) centreCaretRow();
}

bool EditView::jumpToLine(uint64_t number, bool physical) {
    if (!revalidate() || number == 0) return false;
    savePosition();
    if (!physical) {
        const size_t count = doc_.lines().lineCount();
        landOnLine(size_t(std::min<uint64_t>(number - 1, count - 1)), 0);
        return true;
    }
    // Display rows: walk the lines, laying each out, until the row is reached.
    uint64_t before = 0;
    size_t lineNo = 0;
    Line* l = doc_.lines().first();
    for (;;) {
        ensureRowCount(l);
        const uint64_t rows = uint64_t(l->rowCount());
        if (before + rows >= number || !l->next()) break;
        before += rows;
        l = l->next();
        ++lineNo;
    }
    const int index = int(std::min<uint64_t>(number - 1 - std::min(before, number - 1), uint64_t(l->rowCount() - 1)));
    landOnLine(lineNo, rowStartAt(l->text(), index, layout_));
    return true;
}

bool EditView::previousPosition() {
    if (!revalidate() || !savedPos_.set) return false;
    const SavedPosition target = savedPos_;
    savePosition();
    const size_t count = doc_.lines().lineCount();
    const size_t lineNo = std::min(target.lineNo, count - 1);
    Line* l = doc_.lines().lineAt(lineNo);
    moveCaretTo({l, lineNo, snapToCharStart(layout_.form, l->text(), std::min(target.offset, l->length() - 1))});
    // The caret goes back to the window row it had there.
    top_ = caretRow();
    for (int i = 0; i < std::min(target.windowRow, visibleRows_ - 1) && prevRow(top_); ++i) {}
    topRowNumber_ = rowNumberOf(top_);
    desiredColumn_ = target.desiredColumn;
    scrollCaretIntoView(false);
    return true;
}

// The next (or previous) line carrying a flag, without wrapping around.
bool EditView::jumpToFlaggedLine(uint8_t flag, bool forward) {
    if (!revalidate()) return false;
    size_t lineNo = caret_.lineNo;
    for (Line* l = forward ? caret_.line->next() : caret_.line->prev(); l; l = forward ? l->next() : l->prev()) {
        lineNo = forward ? lineNo + 1 : lineNo - 1;
        if (!(l->flags & flag)) continue;
        savePosition();
        landOnLine(lineNo, 0);
        return true;
    }
    return false;
}

bool EditView::nextMark() { return jumpToFlaggedLine(LineBookmark, true); }
bool EditView::prevMark() { return jumpToFlaggedLine(LineBookmark, false); }
bool EditView::nextChanged() { return jumpToFlaggedLine(LineModified, true); }
bool EditView::prevChanged() { return jumpToFlaggedLine(LineModified, false); }

bool EditView::otherParen() {
    if (!revalidate()) return false;
    const std::string_view t = caret_.line->text();
    const char c = caret_.offset < t.size() ? t[caret_.offset] : '\n';
    const char* open = c ? std::strchr(kOpenBrackets, c) : nullptr;
    const char* close = c ? std::strchr(kCloseBrackets, c) : nullptr;
    if (open || close) {
        savePosition();
        const bool forward = open != nullptr;
        const char partner = forward ? kCloseBrackets[open - kOpenBrackets] : kOpenBrackets[close - kCloseBrackets];
        TextPos p = caret_;
        int depth = 1;
        while (depth > 0 && stepCharacter(p, forward)) {
            const std::string_view lt = p.line->text();
            const char here = lt[p.offset];
            if (here == c) ++depth;
            else if (here == partner) --depth;
        }
        moveCaretTo(p);
        afterMove(false);
        return true;
    }
    if (doc_.typeLetter != 'H') return false;
    const TagTarget target = findPairedTag(doc_.lines(), {caret_.lineNo, caret_.offset}, layout_.form);
    if (!target.found) return false;
    savePosition();
    Line* l = doc_.lines().lineAt(target.lineNo);
    moveCaretTo({l, target.lineNo, target.offset});
    afterMove(false);
    return true;
}

// One character forward or back through the text, across line ends; false at
// either end of the text.
bool EditView::stepCharacter(TextPos& p, bool forward) const {
    const std::string_view t = p.line->text();
    if (forward) {
        if (p.offset + 1 < t.size()) {
            p.offset += charAt(layout_.form, t, p.offset).length;
            return true;
        }
        Line* n = p.line->next();
        if (!n) return false;
        p = {n, p.lineNo + 1, 0};
        return true;
    }
    if (p.offset > 0) {
        p.offset = prevCharStart(layout_.form, t, 0, p.offset);
        return true;
    }
    Line* prev = p.line->prev();
    if (!prev) return false;
    p = {prev, p.lineNo - 1, prev->length() - 1};
    return true;
}

bool EditView::textTop() {
    if (!revalidate()) return false;
    savePosition();
    moveCaretTo({doc_.lines().first(), 0, 0});
    afterMove(false);
    return true;
}

bool EditView::textBottom() {
    if (!revalidate()) return false;
    savePosition();
    Line* last = doc_.lines().last();
    moveCaretTo({last, doc_.lines().lineCount() - 1, last->length() - 1});
    afterMove(false);
    return makeBottom();
}

bool EditView::screenTop() {
    if (!revalidate()) return false;
    const int row = caretWindowRow();
    if (row <= 0) return false;
    placeCaretAtWindowRow(0, desiredOrCurrentColumn());
    return true;
}

bool EditView::screenBottom() {
    if (!revalidate()) return false;
    const int row = caretWindowRow();
    const int target = bottomWindowRow();
    if (row < 0 || row >= target) return false;
    placeCaretAtWindowRow(target, desiredOrCurrentColumn());
    return true;
}

// The "bottom" row the jumps aim for: R - g - 3 for R rows and g the ruler's
// row, kept inside the window however short it is.
int EditView::bottomWindowRow() const {
    const int gauge = options_.columnGauge ? 1 : 0;
    return std::clamp(visibleRows_ - gauge - 3, 0, visibleRows_ - 1);
}

bool EditView::placeCaretRowAt(int windowRow) {
    if (!revalidate()) return false;
    RowPos top = caretRow();
    for (int i = 0; i < windowRow && prevRow(top); ++i) {}
    if (!(top == top_)) {
        top_ = top;
        topRowNumber_ = rowNumberOf(top_);
    }
    return true;
}

bool EditView::makeTop() { return placeCaretRowAt(0); }
bool EditView::makeBottom() { return placeCaretRowAt(bottomWindowRow()); }

bool EditView::markCaptionLines() {
    if (!revalidate()) return false;
    for (Line* l = doc_.lines().first(); l; l = l->next())
        if (isCaptionLine(l->text(), layout_.form, rules_)) l->flags |= LineBookmark;
    doc_.marksChanged = true;
    ++generation_;
    return true;
}

bool EditView::clearMarks() {
    if (!revalidate()) return false;
    size_t first = 0, last = SIZE_MAX;
    if (selection_.active) {
        first = std::min(selection_.anchor.pos.lineNo, selection_.other.pos.lineNo);
        last = std::max(selection_.anchor.pos.lineNo, selection_.other.pos.lineNo);
    }
    size_t lineNo = 0;
    for (Line* l = doc_.lines().first(); l && lineNo <= last; l = l->next(), ++lineNo)
        if (lineNo >= first) l->flags &= uint8_t(~LineBookmark);
    doc_.marksChanged = true;
    ++generation_;
    return true;
}

}  // namespace tirn::view
