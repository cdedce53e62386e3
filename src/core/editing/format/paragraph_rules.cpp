// Caption lines and the continuation indent.
#include "core/editing/format/paragraph_rules.h"

#include <algorithm>

namespace tirn::editing {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t'; }

size_t firstNonBlank(std::string_view line) {
    size_t i = 0;
    while (i < line.size() && isBlank(line[i])) ++i;
    return i;
}

// The label gap of a hanging indent: where the first double space or tab
// (Rewrap) or the first tab (Typing) stands, when it comes before any single
// space; npos otherwise.
size_t labelGap(std::string_view line, size_t from, IndentStyle style) {
    // Starts at the first non-blank character. A tab is a gap in both styles, a double space is a
    // gap only in Rewrap, and the first single space ends the search. With Rewrap, "Note:  text"
    // finds its gap at the space after the colon.
    for (size_t j = from; j < line.size(); ++j) {
        if (line[j] == '\t') return j;
        if (line[j] != ' ') continue;
        const bool doubled = j + 1 < line.size() && line[j + 1] == ' ';
        if (doubled && style == IndentStyle::Rewrap) return j;
        return std::string_view::npos;
    }
    return std::string_view::npos;
}
}  // namespace

bool isCaptionLine(std::string_view line, const FormatSets& sets, bool blankAfterSingle) {
    const size_t i = firstNonBlank(line);
    // An empty or all-blank line has no first character, so it is never a caption line.
    if (i >= line.size()) return false;
    const size_t len = std::max<size_t>(1, charLength(line, i, sets.form));
    if (!sets.isCaption(line, i, len)) return false;
    // A double-byte caption character is enough. A single-byte one needs a space or tab right
    // after it when blankAfterSingle is set, so "-item" counts only with the flag off.
    return len > 1 || !blankAfterSingle || (i + 1 < line.size() && isBlank(line[i + 1]));
}

bool endsParagraph(std::string_view line, const FormatSets& sets) {
    return firstNonBlank(line) >= line.size() || isCaptionLine(line, sets, false);
}

ContinuationIndent continuationIndent(std::string_view line, const FormatSets& sets, const IndentParams& p) {
    ContinuationIndent out;
    if (!p.autoIndent) return out;
    // With the defaults of 73 and 80, Rewrap stops at 36 columns and Typing at min(68, 70) = 68.
    const int limit = p.style == IndentStyle::Rewrap ? p.formatColumn / 2
                                                    : std::min(p.formatColumn - 5, p.lineWidth - 10);
    const int tab = std::max(1, p.tabWidth);
    bool labelTried = false;
    // The limit is checked only between steps, so a tab or a two-column caption can carry the
    // columns past it. Only the label width is clamped.
    for (size_t i = 0; i < line.size() && out.columns < limit;) {
        const char c = line[i];
        if (c == ' ') {
            out.text += ' ';
            ++out.columns;
            ++i;
            continue;
        }
        if (c == '\t') {
            out.text += '\t';
            // A tab moves to the next multiple of the tab width: from column 3 with width 8, it
            // goes to 8.
            out.columns += tab - out.columns % tab;
            ++i;
            continue;
        }
        const size_t len = std::max<size_t>(1, charLength(line, i, sets.form));
        if (!labelTried) {
            labelTried = true;
            const size_t gap = labelGap(line, i, p.style);
            if (gap != std::string_view::npos) {
                // A term before two spaces or a tab: continuation lines start under the text after it.
                int col = out.columns;
                for (size_t k = i; k < gap;) {
                    const size_t n = std::max<size_t>(1, charLength(line, k, sets.form));
                    // Double-byte characters count as two columns and others as one. Two leading
                    // spaces and "Note:" reach column 7, and the loop then copies the blanks at
                    // the gap, so "  Note:  text" yields nine spaces.
                    col += n > 1 ? 2 : 1;
                    k += n;
                }
                col = std::min(col, limit);
                out.text.append(size_t(col - out.columns), ' ');
                out.columns = col;
                i = gap;
                continue;
            }
        }
        // Past the label, only caption characters extend the indent; anything else ends it.
        if (!sets.isCaption(line, i, len)) break;
        if (len == 1) {
            // A single-byte caption needs a blank after it and becomes one space. That blank is
            // copied on the next pass, so "- item" yields two spaces.
            if (i + 1 >= line.size() || !isBlank(line[i + 1])) break;
            out.text += ' ';
            ++out.columns;
        } else {
            out.text += "  ";
            out.columns += 2;
        }
        i += len;
    }
    return out;
}

}  // namespace tirn::editing
