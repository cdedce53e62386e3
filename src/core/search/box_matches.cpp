// Matches inside a box, measured where their text stood before the replacements.
#include "core/search/box_matches.h"

namespace tirn::search {

TextPosition BoxMatches::original(TextPosition now) const {
    if (now.line == restNow_.line && now.offset >= restNow_.offset)
        return {restWas_.line, restWas_.offset + (now.offset - restNow_.offset)};
    return {now.line - linesAdded_, now.offset};
}

bool BoxMatches::inside(const LineList& lines, TextPosition start, TextPosition end) {
    if (start.line != end.line) return false;
    if (start.line != restNow_.line) {
        // A line no replacement has touched: its text is as it was.
        restNow_ = {start.line, 0};
        restWas_ = {start.line - linesAdded_, 0};
        spans_ = shape_.spans(restWas_.line, lines.lineAt(start.line)->text());
    }
    const size_t from = original(start).offset, to = original(end).offset;
    for (const editing::BoxSpan& span : spans_)
        if (span.from <= from && to <= span.to) return true;
    return false;
}

void BoxMatches::replaced(TextPosition end, TextPosition after, size_t linesAdded) {
    restWas_ = original(end);
    restNow_ = after;
    linesAdded_ += linesAdded;
}

}  // namespace tirn::search
