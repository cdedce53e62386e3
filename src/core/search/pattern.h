// A search pattern prepared and compiled for one set of options and one memory
// form: the matcher that finds the next or previous match in a line of text
// and reports its span. Plain patterns compare literally after escape decoding;
// expressions run the deterministic automaton of the dialect.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/char_step.h"
#include "core/search/char_fold.h"
#include "core/search/pattern_error.h"
#include "core/search/search_options.h"

namespace tirn::search {

inline constexpr size_t kMaxPatternBytes = 255;
// A match holds at most this many characters.
inline constexpr int kMaxMatchChars = 255;

// The text a match may run into after the line it starts in.
class FollowingLines {
public:
    virtual ~FollowingLines() = default;
    // The k-th line after the line searched (k >= 1) with its "\n"; false past
    // the last line of the text.
    virtual bool line(size_t k, std::string_view& out) const = 0;
};

struct MatchSpan {
    size_t start = 0;    // byte offset of the match in the line searched
    size_t endLine = 0;  // how many lines after that one the match ends in (0: the same)
    size_t end = 0;      // byte offset in that line just past the match
    int length = 0;      // characters as the text holds them (a skipped voicing mark counts)
    bool empty() const { return endLine == 0 && end == start; }
};

struct CompiledPattern;

// What findInLines keeps between calls over one text: the line it looked in
// last, so that the next search in the same line starts there.
struct InLineCursor {
    const char* text = nullptr;   // the text the line lies in
    size_t start = 0, end = 0;    // the line's bytes, its end before the line end
    std::string_view line;        // the line with a "\n" after it
    std::string copy;             // that, when the text has "\r" there
};

class Pattern {
public:
    // An empty pattern: it finds nothing.
    Pattern() = default;

    // Prepares `pattern` (bytes in `form`) and compiles it. Failures are kept in
    // the result: see ok() and errorMessage().
    static Pattern compile(std::string_view pattern, const SearchOptions& options, MemoryForm form);

    bool ok() const;
    PatternError error() const;
    std::string errorMessage() const;
    // Nothing to look for (an empty pattern, or a failed one): never matches.
    bool empty() const;
    // The options in force: a leading "^" or trailing "$" of an expression
    // turns on match top / end of line.
    const SearchOptions& options() const;
    MemoryForm form() const;
    // The pattern after escape decoding (plain mode), folding and the removal of the anchors.
    const std::string& prepared() const;

    // Lines are given with their final "\n". Without `more`, a line stands
    // alone: its "\n" is a line end and the text ends after it. With `more`, a
    // match may run on into the following lines, and the "\n" of the last line
    // is the end of the text.

    // The match starting exactly at `start` (a character boundary), if any.
    std::optional<MatchSpan> matchAt(std::string_view line, size_t start, const FollowingLines* more = nullptr) const;
    // The first match that starts at or after `from` (a character boundary).
    std::optional<MatchSpan> findNext(std::string_view line, size_t from, const FollowingLines* more = nullptr) const;
    // The last match that starts at or before `limit` (as a backward search
    // trying start positions from `limit` towards the line start finds it).
    std::optional<MatchSpan> findPrev(std::string_view line, size_t limit, const FollowingLines* more = nullptr) const;

    // A quick filter over any run of text, such as whole lines joined each with
    // its "\n": the first position at or after `from` where a match may start,
    // or npos where none can. Not a match (nor always a character boundary):
    // findNext on the line holding it decides.
    size_t nextCandidate(std::string_view text, size_t from) const;

    // Whether no match can be empty, start at a line end or run over one: the
    // lines of a text can then be searched where they lie (findInLines).
    bool staysInLine() const;
    // For such a pattern: the first match at or after `from` (a character
    // boundary) in `text`, lines whose ends are any of "\r", "\n", "\r\n" and
    // "\r\r\n" and which start at a line start; its span is in offsets of
    // `text`. The cursor is kept by the caller from call to call.
    std::optional<MatchSpan> findInLines(std::string_view text, size_t from, InLineCursor& cursor) const;

private:
    std::optional<MatchSpan> scan(std::string_view line, size_t from, size_t limit, const FollowingLines* more) const;
    std::optional<MatchSpan> findExpressionInText(std::string_view text, size_t from) const;
    std::optional<MatchSpan> tryAt(std::string_view line, size_t start, size_t prevStart, const FollowingLines* more) const;

    std::shared_ptr<const CompiledPattern> c_;
};

}  // namespace tirn::search
