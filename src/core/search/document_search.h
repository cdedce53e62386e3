// Searching a whole text of line blocks with a compiled pattern: from a place
// forwards or backwards across lines, with Escape polled every 1,000 lines,
// and the walk over every match that replace all and the find tool make.
#pragma once

#include <cstddef>
#include <functional>

#include "core/document/line_list.h"
#include "core/search/pattern.h"

namespace tirn::search {

// A place in the text: a line (0-based) and a byte offset in it.
struct TextPosition {
    size_t line = 0;
    size_t offset = 0;
    bool operator==(const TextPosition&) const = default;
};

struct TextMatch {
    TextPosition start, end;  // end just past the match
    int length = 0;           // characters
    bool empty() const { return start == end; }
};

enum class SearchOutcome { Found, NotFound, Stopped };

// Answers true when the user asked to stop (Escape); polled every 1,000 lines.
using StopCheck = std::function<bool()>;

// Lines after a given one of a list, for matches that run over line ends.
class ListFollowingLines : public FollowingLines {
public:
    explicit ListFollowingLines(const Line* line) : line_(line) {}
    bool line(size_t k, std::string_view& out) const override;

private:
    const Line* line_;
};

// The first match starting at or after `from` (forward), or the last one
// starting at or before it (backward).
SearchOutcome findInLines(const LineList& lines, const Pattern& pattern, TextPosition from, bool forward,
                          TextMatch& out, const StopCheck& stop = {});

// Every match from the top, as replace all finds them: each search starts
// where the previous match ended; after an empty match it starts one
// character further on. `visit` returns false to end the walk early.
SearchOutcome forEachMatch(const LineList& lines, const Pattern& pattern,
                           const std::function<bool(const TextMatch&)>& visit, const StopCheck& stop = {});

// The place one character after `at`, over the line end; false at the end of the text.
bool stepForward(const LineList& lines, TextPosition& at, MemoryForm form);

}  // namespace tirn::search
