// The matcher find in files uses for a pattern: the literal matcher for plain
// strings, the expression engine of Find for regular expressions.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/search/folder_walk.h"
#include "core/search/grep_options.h"
#include "core/search/line_matcher.h"
#include "core/search/pattern.h"

namespace tirn::search {

// A regular expression typed in UTF-8, compiled once for each memory form it
// meets (the pattern converted to that form first, never through "?").
class ExpressionMatcher : public LineMatcher {
public:
    ExpressionMatcher(std::string utf8Pattern, const GrepOptions& options, int ansiCodePage);
    bool matchesLine(std::string_view line, MemoryForm form) override;
    size_t nextCandidate(std::string_view text, size_t from, MemoryForm form) override;
    // The engine's message when it refuses the expression; empty when it takes it.
    std::string errorMessage();

private:
    const Pattern& patternFor(MemoryForm form);

    LiteralMatcher text_;   // holds the pattern converted into each memory form
    SearchOptions options_;
    std::array<std::optional<Pattern>, 3> compiled_;
    std::string line_;      // the line with the "\n" the engine expects
};

// The matcher for find in files; null with `error` set when the pattern is
// refused (an expression the engine cannot compile).
std::unique_ptr<LineMatcher> makeGrepMatcher(const std::string& utf8Pattern, const GrepOptions& options,
                                             int ansiCodePage, std::string& error);
// More matchers of a pattern makeGrepMatcher took, one for each worker of the walk.
MatcherFactory grepMatcherFactory(const std::string& utf8Pattern, const GrepOptions& options, int ansiCodePage);

}  // namespace tirn::search
