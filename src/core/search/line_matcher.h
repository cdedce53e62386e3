// What find in files asks of a search pattern: whether one line holds a match.
// The literal matcher here serves until the expression engine takes its place.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/char_step.h"
#include "core/search/pattern.h"

namespace tirn::search {

// The find options that apply to find in files.
struct MatchOptions {
    bool ignoreCase = false;   // "I"
    bool wordOnly = false;     // "W": the bytes around a match are at most "?"
    bool topOfLine = false;    // "T": only blanks before the match on its line
    bool endOfLine = false;    // "E": the line ends right after the match
    bool ignoreWidth = false;  // "B": full-width and half-width forms match alike
};

class LineMatcher {
public:
    virtual ~LineMatcher() = default;
    // Whether `line` (without its line end, in the memory form `form`) holds a
    // match that starts on a character boundary. Called from one thread at a time.
    virtual bool matchesLine(std::string_view line, MemoryForm form) = 0;
    // A quick look at a file's raw bytes (UTF-16 with its byte-order mark, or
    // no such mark, no zero byte and no escape, so no JIS text): false only when
    // no line of it can match, whatever code it turns out to be in. Saves
    // decoding most files.
    virtual bool mayMatchRaw(std::string_view raw) { (void)raw; return true; }
    // A quick filter over lines joined each with its "\n", in `form`: the
    // first position at or after `from` where a matching line may hold its
    // match, or npos when no line after it can match. The lines it points at
    // are then given to matchesLine; the default points at every line.
    virtual size_t nextCandidate(std::string_view text, size_t from, MemoryForm form) {
        (void)form;
        return from < text.size() ? from : std::string_view::npos;
    }
};

// A plain string, typed in UTF-8, looked for in each memory form (converted to
// the code page for the code-page forms). Case is folded for ASCII letters only;
// ignoring width, both sides are folded as Find folds them (its engine finds
// the candidates, the option checks stay those of find in files).
class LiteralMatcher : public LineMatcher {
public:
    LiteralMatcher(std::string utf8Pattern, MatchOptions options, int ansiCodePage);
    bool matchesLine(std::string_view line, MemoryForm form) override;
    bool mayMatchRaw(std::string_view raw) override;
    size_t nextCandidate(std::string_view text, size_t from, MemoryForm form) override;
    // The pattern in a memory form; empty when the form cannot write it.
    const std::string& patternIn(MemoryForm form);

private:
    std::string utf8_;
    MatchOptions options_;
    int codePage_;
    std::array<std::optional<std::string>, 3> forms_;
    std::optional<std::vector<std::string>> rawNeedles_;   // the pattern in every byte code
    std::optional<std::vector<std::string>> rawUtf16Needles_;
    std::array<std::optional<Pattern>, 3> folding_;       // ignoring width: the engine's plain search
    std::string line_;                                     // the line with the "\n" the engine expects
    bool sameIgnoringAsciiCase(std::string_view line, size_t pos, const std::string& pattern, MemoryForm form) const;
    bool optionChecksPass(std::string_view line, size_t pos, size_t len) const;
    const Pattern& foldingPattern(MemoryForm form);
    bool matchesFolded(std::string_view line, MemoryForm form);
};

}  // namespace tirn::search
