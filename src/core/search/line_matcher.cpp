// The literal line matcher with the find-in-files option checks.
#include "core/search/line_matcher.h"

#include <algorithm>

#include "core/platform/code_page.h"
#include "core/search/literal_find.h"
#include "core/view/code_convert.h"

namespace tirn::search {
namespace {

char foldAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Word boundaries of find in files: the byte before and the byte after are at
// most "?", so letters, "_" and multi-byte characters are word characters and
// digits are not.
bool wordBoundary(std::string_view line, size_t pos, size_t len) {
    const unsigned char before = pos > 0 ? static_cast<unsigned char>(line[pos - 1]) : 0;
    const unsigned char after = pos + len < line.size() ? static_cast<unsigned char>(line[pos + len]) : 0;
    return before <= '?' && after <= '?';
}

bool onlyBlanksBefore(std::string_view line, size_t pos) {
    for (size_t i = 0; i < pos; ++i)
        if (line[i] != ' ' && line[i] != '\t') return false;
    return true;
}

// The pattern as the engine's plain search takes it: each backslash character
// doubled, so that it stands for itself as it does in the literal search.
std::string withBackslashesKept(const std::string& pattern, MemoryForm form) {
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        const size_t n = std::max<size_t>(1, charLength(pattern, i, form));
        if (n == 1 && pattern[i] == '\\') out += '\\';
        out.append(pattern, i, n);
        i += n;
    }
    return out;
}

}  // namespace

LiteralMatcher::LiteralMatcher(std::string utf8Pattern, MatchOptions options, int ansiCodePage)
    : utf8_(std::move(utf8Pattern)), options_(options), codePage_(ansiCodePage) {}

const std::string& LiteralMatcher::patternIn(MemoryForm form) {
    std::optional<std::string>& p = forms_[size_t(form) % forms_.size()];
    if (!p) {
        if (form == MemoryForm::Utf8) {
            p = utf8_;
        } else {
            CodePageConverter conv(form == MemoryForm::ShiftJis ? 932 : codePage_);
            std::string out;
            // A character the code page cannot hold matches nothing there.
            p = conv.fromUtf8(utf8_, out) ? std::string() : out;
        }
    }
    return *p;
}

// Folding made the search blind to case in trail bytes too: a candidate found
// that way must still hold the pattern's multi-byte characters exactly.
bool LiteralMatcher::sameIgnoringAsciiCase(std::string_view line, size_t pos, const std::string& pattern,
                                           MemoryForm form) const {
    for (size_t i = 0; i < pattern.size();) {
        const size_t n = std::max<size_t>(1, charLength(pattern, i, form));
        if (n == 1 ? foldAscii(line[pos + i]) != foldAscii(pattern[i]) : line.compare(pos + i, n, pattern, i, n) != 0)
            return false;
        i += n;
    }
    return true;
}

bool LiteralMatcher::optionChecksPass(std::string_view line, size_t pos, size_t len) const {
    return (!options_.wordOnly || wordBoundary(line, pos, len)) && (!options_.topOfLine || onlyBlanksBefore(line, pos)) &&
           (!options_.endOfLine || pos + len == line.size());
}

const Pattern& LiteralMatcher::foldingPattern(MemoryForm form) {
    std::optional<Pattern>& p = folding_[size_t(form) % folding_.size()];
    if (!p) {
        SearchOptions o;
        o.ignoreCase = options_.ignoreCase;
        o.ignoreWidth = true;
        const std::string& pattern = patternIn(form);
        // A pattern the form cannot write stays empty and finds nothing there.
        p = pattern.empty() ? Pattern() : Pattern::compile(withBackslashesKept(pattern, form), o, form);
    }
    return *p;
}

// Every start the engine finds, folded, until one passes the option checks.
bool LiteralMatcher::matchesFolded(std::string_view line, MemoryForm form) {
    const Pattern& p = foldingPattern(form);
    if (p.empty()) return false;
    line_.assign(line);
    line_ += '\n';
    for (size_t from = 0; from < line.size();) {
        const auto m = p.findNext(line_, from);
        if (!m || m->start >= line.size()) return false;
        if (optionChecksPass(line, m->start, m->end - m->start)) return true;
        from = m->start + std::max<size_t>(1, charLength(line, m->start, form));
    }
    return false;
}

bool LiteralMatcher::mayMatchRaw(std::string_view raw) {
    // Folded forms may differ from every byte code of the pattern.
    if (options_.ignoreWidth) return true;
    // A file with a UTF-16 mark is read as UTF-16 whatever follows it.
    const bool utf16 = raw.size() >= 2 && ((raw[0] == '\xFF' && raw[1] == '\xFE') || (raw[0] == '\xFE' && raw[1] == '\xFF'));
    std::optional<std::vector<std::string>>& needles = utf16 ? rawUtf16Needles_ : rawNeedles_;
    if (!needles) {
        needles.emplace();
        // The pattern as it appears in the file's own bytes: the code pages, EUC-JP and
        // UTF-8. A code that drops some of its characters leaves a shorter needle,
        // which lets more files through but never stops one that could match.
        const std::vector<const char*> codes =
            utf16 ? std::vector<const char*>{"UTF-16LE", "UTF-16BE"}
                  : std::vector<const char*>{"CP932", "EUC-JP", "UTF-8", "CP1252"};
        for (const char* code : codes) {
            std::string bytes = view::convertCodes(utf8_, "UTF-8", code);
            if (options_.ignoreCase)
                for (char& ch : bytes) ch = foldAscii(ch);
            if (!bytes.empty() && std::find(needles->begin(), needles->end(), bytes) == needles->end())
                needles->push_back(std::move(bytes));
        }
    }
    // Ignoring case, both sides are folded: trail bytes too, which may let a
    // file through that holds no match but never stops one that does.
    for (const std::string& needle : *needles)
        if (findLiteral(raw, 0, needle, options_.ignoreCase) != std::string_view::npos) return true;
    return false;
}

size_t LiteralMatcher::nextCandidate(std::string_view text, size_t from, MemoryForm form) {
    if (options_.ignoreWidth) {
        const Pattern& p = foldingPattern(form);
        return p.empty() ? std::string_view::npos : p.nextCandidate(text, from);
    }
    const std::string& pattern = patternIn(form);
    if (pattern.empty()) return std::string_view::npos;
    return findLiteral(text, from, pattern, options_.ignoreCase);
}

bool LiteralMatcher::matchesLine(std::string_view line, MemoryForm form) {
    if (options_.ignoreWidth) return matchesFolded(line, form);
    const std::string& pattern = patternIn(form);
    if (pattern.empty() || pattern.size() > line.size()) return false;
    const bool ignoreCase = options_.ignoreCase;
    size_t boundary = 0;   // a character start at or before the candidate
    for (size_t pos = findLiteral(line, 0, pattern, ignoreCase); pos != std::string_view::npos;
         pos = findLiteral(line, pos + 1, pattern, ignoreCase)) {
        // A match must start a character: in Shift_JIS that takes a walk from
        // the last known start, in UTF-8 a look at the byte itself.
        bool start = true;
        if (form == MemoryForm::Utf8) {
            start = (static_cast<unsigned char>(line[pos]) & 0xC0) != 0x80;
        } else if (form == MemoryForm::ShiftJis) {
            while (boundary < pos) boundary += std::max<size_t>(1, charLength(line, boundary, form));
            start = boundary == pos;
        }
        if (start && options_.ignoreCase) start = sameIgnoringAsciiCase(line, pos, pattern, form);
        if (start && optionChecksPass(line, pos, pattern.size())) return true;
    }
    return false;
}

}  // namespace tirn::search
