// Find in files' matchers: expressions through the search engine.
#include "core/search/grep_matcher.h"

namespace tirn::search {
namespace {

// The engine options for every expression this matcher compiles: always a regular expression, with
// the case, whole word, top of line and end of line flags of the request, and width folding taken
// from the Z option.
SearchOptions expressionOptions(const GrepOptions& g) {
    SearchOptions o;
    o.regex = true;
    o.ignoreCase = g.match.ignoreCase;
    o.wholeWord = g.match.wordOnly;
    o.lineTop = g.match.topOfLine;
    o.lineEnd = g.match.endOfLine;
    o.ignoreWidth = g.ignoreMbcs;
    return o;
}

}  // namespace

ExpressionMatcher::ExpressionMatcher(std::string utf8Pattern, const GrepOptions& options, int ansiCodePage)
    : text_(std::move(utf8Pattern), options.match, ansiCodePage), options_(expressionOptions(options)) {}

// Each form's pattern is compiled on first use and then kept, so a walk over many files compiles
// at most once per slot; the form's value modulo three picks the slot.
const Pattern& ExpressionMatcher::patternFor(MemoryForm form) {
    std::optional<Pattern>& p = compiled_[size_t(form) % compiled_.size()];
    // A pattern the form cannot write stays empty and finds nothing there.
    if (!p) p = Pattern::compile(text_.patternIn(form), options_, form);
    return *p;
}

// An empty or refused pattern finds nothing. Otherwise the line is copied into the reused buffer
// with a "\n" after it, and any match from offset 0 on counts.
bool ExpressionMatcher::matchesLine(std::string_view line, MemoryForm form) {
    const Pattern& p = patternFor(form);
    if (p.empty() || !p.ok()) return false;
    line_.assign(line);
    line_ += '\n';
    return p.findNext(line_, 0).has_value();
}

// Returning npos for an empty or refused pattern lets a caller skip the whole text at once.
size_t ExpressionMatcher::nextCandidate(std::string_view text, size_t from, MemoryForm form) {
    const Pattern& p = patternFor(form);
    if (p.empty() || !p.ok()) return std::string_view::npos;
    return p.nextCandidate(text, from);
}

// Asking for the UTF-8 form compiles the pattern as it was typed, so a refusal shows up here
// before any file is read.
std::string ExpressionMatcher::errorMessage() {
    const Pattern& p = patternFor(MemoryForm::Utf8);
    return p.ok() ? std::string() : p.errorMessage();
}

std::unique_ptr<LineMatcher> makeGrepMatcher(const std::string& utf8Pattern, const GrepOptions& options,
                                             int ansiCodePage, std::string& error) {
    // Cleared first, so a matcher that is returned always comes with an empty error.
    error.clear();
    // Without R, or with an expression free of syntax characters (for example "abc" with R), the
    // literal matcher is used, with width folding copied into its match options.
    if (!options.regularExpression || isPlainExpression(utf8Pattern)) {
        MatchOptions match = options.match;
        match.ignoreWidth = options.ignoreMbcs;
        return std::make_unique<LiteralMatcher>(utf8Pattern, match, ansiCodePage);
    }
    auto matcher = std::make_unique<ExpressionMatcher>(utf8Pattern, options, ansiCodePage);
    error = matcher->errorMessage();
    if (!error.empty()) return nullptr;
    return matcher;
}

MatcherFactory grepMatcherFactory(const std::string& utf8Pattern, const GrepOptions& options, int ansiCodePage) {
    // Captures copies of the pattern, options and code page, so the factory does not depend on the
    // caller's strings; a refused pattern gives null, and the worker pool then adds no further
    // matchers.
    return [utf8Pattern, options, ansiCodePage] {
        std::string error;
        return makeGrepMatcher(utf8Pattern, options, ansiCodePage, error);
    };
}

}  // namespace tirn::search
