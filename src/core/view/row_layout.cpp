// The column walk and the line-breaking adjustment of one display row.
#include "core/view/row_layout.h"

#include <algorithm>
#include <vector>

namespace tirn::view {
namespace {

// Only a space or a tab counts as a blank; scan and afterBlank use it to find a place to break
// after.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The line-breaking adjustment: moves the break so that hanging characters stay
// on the row, characters that must not end a row go down, and words are kept
// whole. `starts` holds the character starts from the row start up to the break.
class BreakAdjuster {
public:
    // The adjuster keeps references to the starts vector and the parameters, so it must not
    // outlive them, and it dereferences p.rules at once. layoutRow builds it only after checking
    // that rules is non-null, and uses it within a single expression.
    BreakAdjuster(std::string_view text, size_t rowStart, const std::vector<size_t>& starts,
                  const LayoutParams& p)
        : t_(text), rowStart_(rowStart), starts_(starts), p_(p), r_(*p.rules) {}

    // first is where the column walk stopped, and the result is the adjusted break: the start of
    // the next row. Each branch either returns a position next to the break or hands a starting
    // point to scan, which searches backwards.
    size_t adjust(size_t first, int columns) {
        size_t b = first;
        const CharUnit at = unit(b);
        // This case handles a narrow character from the ankBura set that would begin the next row.
        if (!at.wide && r_.ankBura.has(t_, b, at)) {
            const size_t n = b + at.length;
            const CharUnit after = unit(n);
            // The ankBura character stays on this row, and the row breaks after it, in front of a
            // wide character outside dbcsBura.
            if (after.wide && !r_.dbcsBura.has(t_, n, after)) return n;   // hangs
            // nothingHangs is true only when the following character is narrow, outside ankBura
            // and not a line end.
            const bool nothingHangs = !after.wide && !r_.ankBura.has(t_, n, after) && t_[n] != '\n';
            bool movedBack = false;
            // When the following character is a wide one, a narrow ankBura one or the line end,
            // the search starts one character earlier and scan is told it has moved back.
            if (!nothingHangs) {
                b = before(b);
                movedBack = true;
            }
            // A space or line end at that point takes the break right after it.
            if (t_[b] == ' ' || t_[b] == '\n') return b + 1;
            return scan(first, b, columns, movedBack, unit(b).wide);
        }
        // This case handles a wide dbcsBura character at the break. If the character after it is
        // not in its own set (dbcsBura when wide, ankBura when narrow), the character stays on the
        // row. Otherwise scan starts one character back, with movedBack and dbContext both set.
        if (at.wide && r_.dbcsBura.has(t_, b, at)) {
            const size_t n = b + at.length;
            const CharUnit after = unit(n);
            const bool hangs = after.wide ? r_.dbcsBura.has(t_, n, after) : r_.ankBura.has(t_, n, after);
            if (!hangs) return n;
            return scan(first, before(b), columns, true, true);
        }
        // A space at the break stays at the end of the row.
        if (t_[b] == ' ') return b + 1;
        // With no set member at the break, scan starts at the break itself. dbContext is set when
        // the break character is wide.
        return scan(first, b, columns, false, at.wide);
    }

private:
    // Past the text end, charAt gives a default unit of one narrow byte.
    CharUnit unit(size_t pos) const { return charAt(p_.form, t_, pos); }

    // The character start before pos within the row (pos itself at the row start).
    size_t before(size_t pos) const {
        // lower_bound finds the first recorded start at or after pos, and the entry before it is
        // the previous character. For example, with starts {10, 11, 13, 14}, pos 13 gives 11, and
        // pos 10 stays 10.
        auto it = std::lower_bound(starts_.begin(), starts_.end(), pos);
        return it == starts_.begin() ? pos : *(it - 1);
    }

    // scan walks the character starts strictly before b, newest first, and returns a break
    // position. It falls back to first (the unadjusted break) when the row start is reached, the
    // starts run out, there are no columns, or three characters go by in dbContext without a
    // break.
    size_t scan(size_t first, size_t b, int columns, bool movedBack, bool dbContext) const {
        if (columns == 0) return first;
        auto it = std::lower_bound(starts_.begin(), starts_.end(), b);
        int examined = 0;
        while (it != starts_.begin()) {
            --it;
            const size_t pos = *it;
            // Breaking at the row start would leave the row empty, so the unadjusted break is
            // kept.
            if (pos == rowStart_) return first;
            const CharUnit u = unit(pos);
            // In dbContext a narrow blank is passed over without being counted. Outside it, the
            // row breaks after the blank.
            if (!u.wide && isBlank(t_[pos])) {
                if (dbContext) continue;
                return afterBlank(first, b, it);
            }
            if (!u.wide) {
                // A narrow ankOida character is returned as the break, so it goes to the next row.
                // dbcsOida is treated the same way for wide characters.
                if (r_.ankOida.has(t_, pos, u)) return pos;
                // The first narrow non-blank character met after moving back clears both flags.
                // From then on, blanks become break points and the three-character limit stops
                // applying.
                if (movedBack) {
                    movedBack = false;
                    dbContext = false;
                }
                if (t_[pos] == ',') return pos + 1;
            } else {
                if (r_.dbcsOida.has(t_, pos, u)) return pos;
                // While moved back, wide dbcsBura characters are skipped and the count restarts.
                if (movedBack && r_.dbcsBura.has(t_, pos, u)) {
                    examined = 0;
                    continue;
                }
                // The row breaks after this wide character, unless a narrow ankBura character
                // follows it; then the row breaks before the wide character.
                if (!dbContext || movedBack) {
                    const size_t n = pos + u.length;
                    const CharUnit after = unit(n);
                    return (!after.wide && r_.ankBura.has(t_, n, after)) ? pos : n;
                }
            }
            // Only dbContext counts characters. For example, three wide characters in a row with
            // no set member between them give up and keep first.
            if (dbContext && ++examined >= 3) return first;
        }
        return first;
    }

    // The scan met a blank: break after it unless only blanks precede it.
    size_t afterBlank(size_t first, size_t b, std::vector<size_t>::const_iterator it) const {
        // A blank directly before b means the break stays at b. Otherwise the blanks before the
        // found one are walked back over, and if nothing but blanks reaches the row start, first
        // is kept.
        if (*it + 1 == b) return b;
        const size_t blank = *it;
        while (it != starts_.begin() && isBlank(t_[*it])) {
            if (*it == rowStart_) return first;
            --it;
        }
        if (isBlank(t_[*it])) return first;
        // Blanks are single bytes, so blank + 1 is the character right after the blank nearest the
        // break.
        return blank + 1;
    }

    std::string_view t_;
    size_t rowStart_;
    // This is layoutRow's vector, holding the row's starts with the walk's break position
    // appended.
    const std::vector<size_t>& starts_;
    const LayoutParams& p_;
    const BreakRules& r_;
};

}  // namespace

RowSpan layoutRow(std::string_view text, size_t rowStart, const LayoutParams& p) {
    // The wrap is clamped to at least 1, so a zero or negative wrap width still makes progress.
    const int wrap = std::max(1, p.wrapWidth);
    RowSpan row;
    row.start = rowStart;
    std::vector<size_t> starts;
    size_t pos = rowStart;
    int col = 0;
    while (col < wrap) {
        // Reaching the line end inside the width makes this the last row, so next stays kNoRow.
        if (pos >= text.size() || text[pos] == '\n') {
            row.end = row.firstBreak = std::min(pos, text.size());
            row.columns = col;
            return row;
        }
        const CharUnit u = charAt(p.form, text, pos);
        // A row always takes one character, however narrow the wrap.
        if (u.wide && col >= wrap - 1 && pos != rowStart) break;
        starts.push_back(pos);
        if (u.wide) col += 2;
        else if (text[pos] == '\t') col = nextTabStop(col, p.tabWidth);
        else col += 1;
        pos += u.length;
    }
    row.firstBreak = pos;
    row.columns = col;
    // The walk filled the width exactly up to the line end or the text end.
    const bool breakAtEnd = pos >= text.size() || text[pos] == '\n';
    if (breakAtEnd) {
        row.end = std::min(pos, text.size());
        // Without word wrap an exactly full last row is followed by an empty one.
        if (p.noWordWrap && pos < text.size()) row.next = pos;
        return row;
    }
    // Without word wrap, or without rules, the row breaks exactly where the walk stopped.
    if (p.noWordWrap || !p.rules) {
        row.end = row.next = pos;
        return row;
    }
    // Appending the break position makes it a character start that before() and scan can find.
    starts.push_back(pos);
    size_t b = BreakAdjuster(text, rowStart, starts, p).adjust(pos, col);
    // A break at or before the row start would give an empty row whose next equals rowStart, so
    // the walk's break is used instead.
    if (b <= rowStart) b = pos;
    // If the adjustment lands on the line end or the text end, this becomes the last row, with
    // next left at kNoRow and end clamped into the text.
    if (b >= text.size() || text[b] == '\n') {
        row.end = std::min(b, text.size() - 1);
        return row;
    }
    row.end = row.next = b;
    return row;
}

// The row at 0 is counted first, and then next is followed until kNoRow. Each step lays out a
// whole row again.
int rowCount(std::string_view text, const LayoutParams& p) {
    int n = 1;
    for (size_t s = layoutRow(text, 0, p).next; s != kNoRow; s = layoutRow(text, s, p).next) ++n;
    return n;
}

// The walk goes from row 0 and stops at the last row whose start is not after pos.
RowIndex rowIndexOf(std::string_view text, size_t pos, const LayoutParams& p) {
    RowIndex r;
    for (;;) {
        const size_t next = layoutRow(text, r.start, p).next;
        if (next == kNoRow || next > pos) return r;
        // A caret at the very start of a following row belongs to that row.
        r.start = next;
        ++r.index;
    }
}

size_t rowContaining(std::string_view text, size_t pos, const LayoutParams& p) {
    return rowIndexOf(text, pos, p).start;
}

// next is followed index times, stopping at the last row, so an index past the end gives the last
// row's start and an index of 0 or less gives 0.
size_t rowStartAt(std::string_view text, int index, const LayoutParams& p) {
    size_t s = 0;
    for (int i = 0; i < index; ++i) {
        const size_t next = layoutRow(text, s, p).next;
        if (next == kNoRow) break;
        s = next;
    }
    return s;
}

// Widths are added from the row start, stopping before any character whose end column would pass
// col. For example, with tab width 8 and col 5, a tab at column 0 would reach 8, so the result is
// the tab's own position at column 0.
ColumnPos byteForColumn(std::string_view text, const RowSpan& row, int col, const LayoutParams& p) {
    ColumnPos cp{row.start, 0};
    while (cp.pos < row.end && cp.pos < text.size() && text[cp.pos] != '\n') {
        const CharUnit u = charAt(p.form, text, cp.pos);
        int nextCol = u.wide ? cp.column + 2
                    : text[cp.pos] == '\t' ? nextTabStop(cp.column, p.tabWidth) : cp.column + 1;
        if (nextCol > col) break;
        cp.column = nextCol;
        cp.pos += u.length;
    }
    return cp;
}

// The walk steps by whole characters, so a pos inside a multi-byte character counts that whole
// character's width.
int columnOf(std::string_view text, size_t rowStart, size_t pos, const LayoutParams& p) {
    int col = 0;
    for (size_t q = rowStart; q < pos && q < text.size();) {
        const CharUnit u = charAt(p.form, text, q);
        col = u.wide ? col + 2 : text[q] == '\t' ? nextTabStop(col, p.tabWidth) : col + 1;
        q += u.length;
    }
    return col;
}

}  // namespace tirn::view
