// Which matches a replacement inside a box selection takes: those whose text
// stood inside the box before anything was replaced. A replacement longer or
// shorter than its match moves the rest of its line, and one with a line
// break moves the rest to a later line and pushes the box's later lines down;
// none of that changes which text was in the box.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/document/line_list.h"
#include "core/editing/box_spans.h"
#include "core/search/document_search.h"

namespace tirn::search {

class BoxMatches {
public:
    explicit BoxMatches(editing::BoxShape shape) : shape_(std::move(shape)) {}

    // Whether a match (from `start` to `end`, on one line) lies inside the box.
    bool inside(const LineList& lines, TextPosition start, TextPosition end);
    // After a match ending at `end` was replaced: `after` is where the rest of
    // its line now begins, `linesAdded` the line breaks the replacement brought.
    void replaced(TextPosition end, TextPosition after, size_t linesAdded);

private:
    // Where a place in the current text stood before the replacements.
    TextPosition original(TextPosition now) const;

    editing::BoxShape shape_;
    size_t linesAdded_ = 0;
    // The line being worked on: where its untouched rest begins now and
    // where that stood, with the spans its text had.
    TextPosition restNow_{SIZE_MAX, 0};
    TextPosition restWas_;
    std::vector<editing::BoxSpan> spans_;
};

}  // namespace tirn::search
