// Preparing a pattern: anchors, escapes, case and width folding; then the
// literal codes or the automaton, and the prefilter of start positions.
#include <algorithm>

#include "core/document/line_scan.h"
#include "core/search/compiled_pattern.h"

namespace tirn::search {
namespace {

DecodedChar charAt(std::string_view text, size_t pos, MemoryForm form) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    return decodeChar(p + pos, p + text.size(), form);
}

// Plain mode: escapes decoded; \0 ends the text; a backslash at the very end stays.
std::string decodePlainEscapes(std::string_view text, MemoryForm form) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const DecodedChar d = charAt(text, i, form);
        if (d.length > 1 || d.code != '\\' || i + 1 >= text.size()) {
            out.append(text.substr(i, d.length));
            i += d.length;
            continue;
        }
        ++i;
        const uint32_t code = decodeEscape(text, i, form);
        if (code == 0) break;
        appendCode(out, code, form);
    }
    return out;
}

// Every character folded; voicing marks dropped under width folding.
std::string foldText(std::string_view text, const CharFolder& folder) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const DecodedChar d = charAt(text, i, folder.form());
        const uint32_t folded = folder.fold(d.code);
        if (folded == d.code) out.append(text.substr(i, d.length));  // keeps a lone lead byte as it came
        else if (folded != kSkipped) appendCode(out, folded, folder.form());
        i += d.length;
    }
    return out;
}

// A "$" as the last character of an expression, unless a backslash escapes it.
bool endsWithAnchor(std::string_view text, MemoryForm form) {
    bool anchor = false;
    for (size_t i = 0; i < text.size();) {
        const DecodedChar d = charAt(text, i, form);
        i += d.length;
        anchor = d.length == 1 && d.code == '$' && i == text.size();
        if (d.length == 1 && d.code == '\\' && i < text.size()) i += charAt(text, i, form).length;
    }
    return anchor;
}

bool holdsWideCodes(const CharSet& s) {
    switch (s.kind) {
    case CharSet::One: return s.low >= 0x80;  // the dot too
    case CharSet::Range: return s.high >= 0x80;
    case CharSet::List: return !s.spans.empty() && s.spans.back().second >= 0x80;
    default: return true;
    }
}

bool isMultiByteLead(unsigned b, MemoryForm form) {
    if (form == MemoryForm::ShiftJis) return isSjisLead(static_cast<unsigned char>(b));
    return form == MemoryForm::Utf8 && b >= 0xC0 && b <= 0xF7;
}

// The bytes a match can start with: a single byte whose folded code the first
// step accepts, a skipped voicing mark, or the lead byte of a multi-byte
// character when the first step may accept one.
template <typename Accepts>
void fillCanStart(CompiledPattern& c, bool wideFirst, Accepts accepts) {
    for (unsigned b = 0; b < 256; ++b) {
        const uint32_t folded = c.folder.fold(b);
        bool can = folded == kSkipped || accepts(folded);
        if (isMultiByteLead(b, c.form) && (wideFirst || c.options.ignoreWidth)) can = true;
        // A half-width voicing mark in UTF-8 starts with 0xEF, as do the
        // half-width kana and full-width forms that width folding changes.
        c.canStart[b] = can;
    }
    if (std::count(c.canStart.begin(), c.canStart.end(), true) == 1)
        c.onlyStart = int(std::find(c.canStart.begin(), c.canStart.end(), true) - c.canStart.begin());
}

void compileExpression(CompiledPattern& c) {
    const SyntaxTree tree = parseExpression(c.prepared, c.folder);
    if (tree.error != PatternError::None) {
        c.error = tree.error;
        c.errorAt = tree.errorAt;
        return;
    }
    c.automaton = buildAutomaton(tree);
    if (c.automaton.error != PatternError::None) {
        c.error = c.automaton.error;
        return;
    }
    c.empty = false;
    const DfaState& start = c.automaton.states[0];
    if (start.accepting) {
        c.canStart.fill(true);
        return;
    }
    bool wide = false;
    for (const DfaTransition& t : start.transitions) wide = wide || holdsWideCodes(c.automaton.sets[size_t(t.set)]);
    fillCanStart(c, wide, [&](uint32_t code) { return start.take[code] >= 0; });
}

// Whether every character of the text is complete: no lead byte stands alone,
// so the same bytes in a text read as the same characters whatever follows.
bool wholeCharacters(std::string_view text, MemoryForm form) {
    for (size_t i = 0; i < text.size();) {
        const size_t n = std::max<size_t>(1, charLength(text, i, form));
        const auto b = static_cast<unsigned char>(text[i]);
        if (n == 1 && b >= 0x80 && (form == MemoryForm::Utf8 || (form == MemoryForm::ShiftJis && isSjisLead(b))))
            return false;
        i += n;
    }
    return true;
}

void compileLiteral(CompiledPattern& c) {
    for (size_t i = 0; i < c.prepared.size();) {
        const DecodedChar d = charAt(c.prepared, i, c.form);
        c.literal.push_back(d.code);
        i += d.length;
    }
    if (c.literal.empty()) return;  // only voicing marks: nothing to look for
    c.empty = false;
    if (!c.options.ignoreWidth && c.prepared.find('\n') == std::string::npos) {
        const unsigned char* map = c.folder.byteMap();
        for (char ch : c.prepared) c.needle += char(map[static_cast<unsigned char>(ch)]);
        // Ignoring case, an ASCII needle found byte-wise is made of ASCII
        // characters that fold as the needle's do.
        const bool caseNeedsNoCheck = !c.options.ignoreCase || !hasHighByte(c.prepared);
        c.needleIsMatch = caseNeedsNoCheck && !c.options.wholeWord && !c.options.lineTop && !c.options.lineEnd &&
                          wholeCharacters(c.prepared, c.form);
        return;
    }
    const uint32_t first = c.literal[0];
    fillCanStart(c, first >= 0x80, [first](uint32_t code) { return code == first; });
}

}  // namespace

Pattern Pattern::compile(std::string_view pattern, const SearchOptions& options, MemoryForm form) {
    auto c = std::make_shared<CompiledPattern>(form, options);
    Pattern p;
    p.c_ = c;
    if (pattern.size() > kMaxPatternBytes) {
        c->error = PatternError::TooLong;
        return p;
    }
    if (pattern.empty()) return p;
    std::string_view text = pattern;
    if (options.regex && text[0] == '^') {
        text.remove_prefix(1);
        c->options.lineTop = true;
    }
    c->prepared = foldText(options.regex ? std::string(text) : decodePlainEscapes(text, form), c->folder);
    if (options.regex) {
        if (endsWithAnchor(c->prepared, form)) {
            c->prepared.pop_back();
            c->options.lineEnd = true;
        }
        compileExpression(*c);
    } else {
        compileLiteral(*c);
    }
    return p;
}

bool Pattern::ok() const { return !c_ || c_->error == PatternError::None; }
PatternError Pattern::error() const { return c_ ? c_->error : PatternError::None; }
std::string Pattern::errorMessage() const { return c_ ? patternErrorMessage(c_->error, c_->errorAt) : std::string(); }
bool Pattern::empty() const { return !c_ || c_->empty || c_->error != PatternError::None; }

const SearchOptions& Pattern::options() const {
    static const SearchOptions none;
    return c_ ? c_->options : none;
}
MemoryForm Pattern::form() const { return c_ ? c_->form : MemoryForm::SingleByte; }
const std::string& Pattern::prepared() const {
    static const std::string none;
    return c_ ? c_->prepared : none;
}

}  // namespace tirn::search
