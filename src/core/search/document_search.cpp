// Line-by-line search of a line list in both directions, and the match walk.
#include "core/search/document_search.h"

namespace tirn::search {
namespace {

// The stop check runs each time this counter reaches the limit, and the counter then starts again
// from zero. So with no match, `stop` is asked on the 1000th line visited, the 2000th, and so on.
constexpr size_t kStopPollLines = 1000;

TextMatch toTextMatch(size_t lineNo, const MatchSpan& m) {
    return {{lineNo, m.start}, {lineNo + m.endLine, m.end}, m.length};
}

}  // namespace

// Follows k next links from the given line, so k = 0 is that line itself. It answers false once
// the list runs out. Each call walks again from line_, so the cost grows with k.
bool ListFollowingLines::line(size_t k, std::string_view& out) const {
    const Line* l = line_;
    for (size_t i = 0; i < k && l; ++i) l = l->next();
    if (!l) return false;
    out = l->text();
    return true;
}

SearchOutcome findInLines(const LineList& lines, const Pattern& pattern, TextPosition from, bool forward,
                          TextMatch& out, const StopCheck& stop) {
    // With an empty pattern nothing is searched, even when a stop is asked for.
    if (pattern.empty()) return SearchOutcome::NotFound;
    const Line* line = lines.lineAt(from.line);
    size_t lineNo = from.line;
    size_t polled = 0;
    // Only the starting line is searched from from.offset. Every later line is searched whole:
    // forward from 0, backward from its last byte.
    for (bool first = true; line; first = false) {
        if (++polled == kStopPollLines) {
            polled = 0;
            if (stop && stop()) return SearchOutcome::Stopped;
        }
        const ListFollowingLines more(line);
        const std::string_view text = line->text();
        // The following lines are handed over so that a match may run past this line's end.
        const auto m = forward ? pattern.findNext(text, first ? from.offset : 0, &more)
                               : pattern.findPrev(text, first ? from.offset : text.size() - 1, &more);
        if (m) {
            out = toTextMatch(lineNo, *m);
            return SearchOutcome::Found;
        }
        // Backward, prev() is null at the first line, which ends the loop before the wrapped
        // lineNo is ever used.
        if (forward) {
            line = line->next();
            ++lineNo;
        } else {
            line = line->prev();
            --lineNo;
        }
    }
    return SearchOutcome::NotFound;
}

bool stepForward(const LineList& lines, TextPosition& at, MemoryForm form) {
    const Line* line = lines.lineAt(at.line);
    if (!line) return false;
    // Only a place before the line's last byte moves within the line. Taking at least 1 byte keeps
    // a zero charLength from stalling. On "ab\n", offset 1 goes to 2, and offset 2 goes to the
    // next line's offset 0.
    if (at.offset + 1 < line->length()) {
        at.offset += std::max<size_t>(1, charLength(line->text(), at.offset, form));
        return true;
    }
    if (!line->next()) return false;
    ++at.line;
    at.offset = 0;
    return true;
}

SearchOutcome forEachMatch(const LineList& lines, const Pattern& pattern,
                           const std::function<bool(const TextMatch&)>& visit, const StopCheck& stop) {
    if (pattern.empty()) return SearchOutcome::NotFound;
    bool any = false;
    size_t polled = 0;
    size_t lineNo = 0;
    size_t offset = 0;
    // offset carries the place to go on from within the current line. It is reset to 0 whenever
    // the search moves to a line with no match.
    for (const Line* line = lines.first(); line;) {
        if (++polled == kStopPollLines) {
            polled = 0;
            if (stop && stop()) return SearchOutcome::Stopped;
        }
        const ListFollowingLines more(line);
        const auto m = pattern.findNext(line->text(), offset, &more);
        if (!m) {
            line = line->next();
            ++lineNo;
            offset = 0;
            continue;
        }
        any = true;
        const TextMatch match = toTextMatch(lineNo, *m);
        // When `visit` stops the walk, the result is Found, since at least this match was seen.
        if (!visit(match)) return SearchOutcome::Found;
        TextPosition next = match.end;
        // Without this step an empty match would be found again at the same place forever. At the
        // end of the text the walk ends.
        if (match.empty() && !stepForward(lines, next, pattern.form())) break;
        // A match that runs over line ends resumes on its end line, so the line pointer catches up
        // with next.line.
        for (; lineNo < next.line && line; ++lineNo) line = line->next();
        offset = next.offset;
    }
    return any ? SearchOutcome::Found : SearchOutcome::NotFound;
}

}  // namespace tirn::search
