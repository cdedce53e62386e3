// The expression lexer and the recursive-descent parser of the dialect:
// alternation of sequences of postfix items, with groups and classes.
#include "core/search/regex_syntax.h"

#include <algorithm>

namespace tirn::search {

// Spans hold no kEndOfText, and neither does any other kind, so nothing matches it. In the spans,
// upper_bound on (code, UINT32_MAX) finds the first span that starts after the code, so the span
// before it is the last one that starts at or below it. With {(48,57),(97,102)}, code 99 lands in
// (97,102), but code 60 falls past the end of (48,57).
bool CharSet::contains(uint32_t code) const {
    if (code == kEndOfText) return false;
    auto inSpans = [&] {
        auto it = std::upper_bound(spans.begin(), spans.end(), std::make_pair(code, UINT32_MAX));
        return it != spans.begin() && std::prev(it)->second >= code;
    };
    switch (kind) {
    // The dot matches every code but the line feed; NotList and NotRange do match the line feed.
    case One: return low == kDot ? code != '\n' : code == low;
    case List: return inSpans();
    case NotList: return !inSpans();
    case Range: return code >= low && code <= high;
    case NotRange: return code < low || code > high;
    }
    return false;
}

namespace {

struct Escape {
    char letter;
    uint32_t code;
};
// The letters after a backslash that give control codes, for example n gives 10 and t gives 9.
constexpr Escape kEscapes[] = {{'a', 7}, {'b', 8}, {'e', 27}, {'f', 12}, {'n', 10}, {'r', 13}, {'t', 9}, {'v', 11}};

// The value of one hexadecimal digit in either case, or -1 for any other character.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes one whole character at byte pos in the given memory form, never reading past the end of
// text.
DecodedChar charAt(std::string_view text, size_t pos, MemoryForm form) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    return decodeChar(p + pos, p + text.size(), form);
}

enum class Tok : uint8_t { End, Open, Close, Star, Plus, Optional, Bar, Set };
struct Token {
    Tok kind = Tok::End;
    int set = -1;
    size_t at = 0;  // byte offset in the pattern
};

class Lexer {
public:
    // Appends every set it makes to the tree's sets; each Set token refers to its set by index.
    Lexer(std::string_view text, const CharFolder& folder, SyntaxTree& tree) : text_(text), folder_(folder), tree_(tree) {}

    // The whole token list, ending in End; false (with the tree's error) on an unclosed class.
    bool run(std::vector<Token>& out) {
        while (pos_ < text_.size()) {
            const size_t at = pos_;
            const DecodedChar d = charAt(text_, pos_, folder_.form());
            pos_ += d.length;
            Token t{Tok::Set, -1, at};
            // Only a single-byte character can be an operator; a multi-byte one switches on 0 and
            // so becomes a literal.
            switch (d.length == 1 ? d.code : 0) {
            case '(': t.kind = Tok::Open; break;
            case ')': t.kind = Tok::Close; break;
            case '*': case '+':
                // The first of a run of stars and pluses decides the operator, and the rest are
                // skipped, so "a+*" acts as a plus.
                t.kind = d.code == '*' ? Tok::Star : Tok::Plus;
                while (pos_ < text_.size() && (text_[pos_] == '*' || text_[pos_] == '+')) ++pos_;
                break;
            case '?': t.kind = Tok::Optional; break;
            case '|': t.kind = Tok::Bar; break;
            case '.': t.set = addSet({CharSet::One, kDot, 0, {}}); break;
            case '[':
                if (!readClass(t)) return false;
                break;
            case '\\': {
                const uint32_t code = escapedCode();
                if (code == 0) {  // \0 ends the expression
                    pos_ = text_.size();
                    t.kind = Tok::End;
                    break;
                }
                // An escaped operator character is a literal, so "\(" gives the set of "(".
                t.set = addSet({CharSet::One, code, 0, {}});
                break;
            }
            // A plain character is used as decoded, with no call to the folder; only escapes get
            // folded here.
            default: t.set = addSet({CharSet::One, d.code, 0, {}}); break;
            }
            out.push_back(t);
            // Any text after a \0 is never lexed.
            if (t.kind == Tok::End) return true;
        }
        out.push_back({Tok::End, -1, text_.size()});
        return true;
    }

private:
    // Sets are only appended, so an index that was handed out stays valid.
    int addSet(CharSet s) {
        tree_.sets.push_back(std::move(s));
        return int(tree_.sets.size() - 1);
    }

    // The character after a backslash, folded; a backslash at the very end stands for itself.
    uint32_t escapedCode() {
        if (pos_ >= text_.size()) return '\\';
        const uint32_t code = decodeEscape(text_, pos_, folder_.form());
        // A 0 goes back unfolded so that run can treat it as the end of the expression.
        if (code == 0) return 0;
        const uint32_t folded = folder_.fold(code);
        // If the folder gives kSkipped, the code is kept as written.
        return folded == kSkipped ? code : folded;
    }

    // "[" was read: the class text runs to the next "]" ("]" first belongs to it).
    bool readClass(Token& t) {
        size_t end = pos_;
        // A leading "^", and a "]" right after it, belong to the body: "[]a]" has the body "]a"
        // and "[^]]" has "^]". A backslash does not keep a "]" inside, so "[\]]" ends at the first
        // "]".
        if (end < text_.size() && text_[end] == '^') ++end;
        if (end < text_.size() && text_[end] == ']') ++end;
        while (end < text_.size() && text_[end] != ']') end += charAt(text_, end, folder_.form()).length;
        // When no "]" is found, the error text runs from the "[" to the end of the pattern.
        if (end >= text_.size()) {
            tree_.error = PatternError::UnclosedClass;
            tree_.errorAt = std::string(text_.substr(t.at));
            return false;
        }
        // The body excludes both brackets; lexing goes on after the "]".
        t.set = addSet(classSet(text_.substr(pos_, end - pos_)));
        pos_ = end + 1;
        return true;
    }

    struct Element {
        uint32_t code;
        bool plain;  // not written as an escape: a "-" or "^" here is an operator
    };

    CharSet classSet(std::string_view body) {
        std::vector<Element> items;
        for (size_t i = 0; i < body.size();) {
            const DecodedChar d = charAt(body, i, folder_.form());
            i += d.length;
            if (d.length == 1 && d.code == '\\') {
                // A backslash at the very end of the body stands for itself.
                if (i >= body.size()) {
                    items.push_back({'\\', false});
                    break;
                }
                uint32_t code = decodeEscape(body, i, folder_.form());
                if (code == 0) break;  // an escape that gives 0 ends the class
                const uint32_t folded = folder_.fold(code);
                items.push_back({folded == kSkipped ? code : folded, false});
            } else {
                // Plain characters inside a class are not folded either.
                items.push_back({d.code, true});
            }
        }
        // Only a "^" that is not escaped negates the class.
        const bool negated = !items.empty() && items[0].plain && items[0].code == '^';
        if (negated) items.erase(items.begin());
        auto isMinus = [](const Element& e) { return e.plain && e.code == '-'; };
        CharSet s;
        // Exactly three items with a plain "-" in the middle give a Range, from low to high as
        // written: "[a-z]" gives 97..122.
        if (items.size() == 3 && isMinus(items[1])) {
            s.kind = negated ? CharSet::NotRange : CharSet::Range;
            s.low = items[0].code;
            s.high = items[2].code;
            return s;
        }
        // Anything else becomes a list of spans, each single item as a span of one.
        s.kind = negated ? CharSet::NotList : CharSet::List;
        std::vector<std::pair<uint32_t, uint32_t>> spans;
        bool afterRange = false;
        for (size_t i = 0; i < items.size(); ++i) {
            // x-y: x is already in; the codes after it up to y join it.
            if (i > 0 && !afterRange && isMinus(items[i]) && i + 1 < items.size()) {
                // Example "[a-cx]": a gives (97,97), then "-c" adds (98,99) and skips c, and x
                // gives (120,120). When y is not above x, y is dropped.
                const uint32_t from = items[i - 1].code, to = items[i + 1].code;
                if (to > from) spans.emplace_back(from + 1, to);
                ++i;
                // A "-" right after a range is a literal: "[a-c-e]" gives a..c, "-" and e. A "-"
                // at the start or the end is also a literal.
                afterRange = true;
                continue;
            }
            spans.emplace_back(items[i].code, items[i].code);
            afterRange = false;
        }
        // Sorting and then joining overlapping or adjacent spans keeps the sorted, merged order
        // that contains relies on. The example above becomes (97,99) and (120,120).
        std::sort(spans.begin(), spans.end());
        for (const auto& span : spans) {
            if (!s.spans.empty() && span.first <= s.spans.back().second + 1)
                s.spans.back().second = std::max(s.spans.back().second, span.second);
            else
                s.spans.push_back(span);
        }
        return s;
    }

    std::string_view text_;
    const CharFolder& folder_;
    SyntaxTree& tree_;
    size_t pos_ = 0;
};

class Parser {
public:
    Parser(std::string_view text, std::vector<Token> tokens, SyntaxTree& tree)
        : text_(text), tokens_(std::move(tokens)), tree_(tree) {}

    // Operators before the first item are skipped. Because alternation stops at a ")" or a "?" it
    // cannot use, "a)b" fails with the error text ")b". The root is set only when parsing
    // succeeds, and stays -1 otherwise.
    void run() {
        while (is(Tok::Star) || is(Tok::Plus) || is(Tok::Optional)) ++at_;
        const int root = alternation();
        if (tree_.error != PatternError::None) return;
        if (!is(Tok::End)) {
            tree_.error = PatternError::UnexpectedText;
            tree_.errorAt = std::string(text_.substr(tokens_[at_].at));
            return;
        }
        tree_.root = root;
    }

private:
    // The list always ends in End, and at_ only moves past a token that was checked to be
    // something else, so at_ stays in range.
    bool is(Tok k) const { return tokens_[at_].kind == k; }
    // A "?" where an item would start ends the sequence, and is left for the callers to stop at.
    bool endsSequence() const { return is(Tok::Bar) || is(Tok::Optional) || is(Tok::Close) || is(Tok::End); }

    // Children are built before their parents, so a node only refers to nodes with lower indices.
    int node(SyntaxNode::Kind kind, int left = -1, int right = -1, int set = -1) {
        tree_.nodes.push_back({kind, left, right, set});
        return int(tree_.nodes.size() - 1);
    }

    // Alternatives nest to the left: "a|b|c" becomes Alternate(Alternate(a,b),c).
    int alternation() {
        int n = sequence();
        while (tree_.error == PatternError::None && is(Tok::Bar)) {
            ++at_;
            const int right = sequence();
            n = node(SyntaxNode::Alternate, n, right);
        }
        return n;
    }

    int sequence() {
        // An empty branch or group, as in "a|" or "()", becomes an Empty node.
        if (endsSequence()) return node(SyntaxNode::Empty);
        int n = postfix();
        while (tree_.error == PatternError::None && !endsSequence()) {
            const int right = postfix();
            n = node(SyntaxNode::Concat, n, right);
        }
        return n;
    }

    // One operator at most: a second one is not applied.
    int postfix() {
        const int p = primary();
        if (is(Tok::Star)) {
            ++at_;
            return node(SyntaxNode::Repeat, p);
        }
        if (is(Tok::Plus)) {
            ++at_;
            // "p+" becomes Concat(p, Repeat(p)), with both parents pointing at the same node p.
            return node(SyntaxNode::Concat, p, node(SyntaxNode::Repeat, p));
        }
        if (is(Tok::Optional)) {
            ++at_;
            // "p?" becomes an alternative between p and nothing.
            return node(SyntaxNode::Alternate, p, node(SyntaxNode::Empty));
        }
        return p;
    }

    int primary() {
        // A star or plus with nothing before it is skipped, as at the very start.
        while (is(Tok::Star) || is(Tok::Plus)) ++at_;
        if (is(Tok::Set)) return node(SyntaxNode::Leaf, -1, -1, tokens_[at_++].set);
        // A ")", "|", "?" or End here gives an Empty node and is not consumed, for example after
        // "a|*".
        if (!is(Tok::Open)) return node(SyntaxNode::Empty);
        // The offset of "(" is kept so that an unclosed group can report the text from there to
        // the end.
        const size_t open = tokens_[at_].at;
        ++at_;
        while (is(Tok::Star) || is(Tok::Plus) || is(Tok::Optional)) ++at_;
        const int n = alternation();
        // The error is passed up with the node built so far; the tree will get no root.
        if (tree_.error != PatternError::None) return n;
        if (!is(Tok::Close)) {
            tree_.error = PatternError::UnclosedGroup;
            tree_.errorAt = std::string(text_.substr(open));
            return n;
        }
        ++at_;
        return n;
    }

    std::string_view text_;
    std::vector<Token> tokens_;
    SyntaxTree& tree_;
    size_t at_ = 0;
};

}  // namespace

uint32_t decodeEscape(std::string_view text, size_t& pos, MemoryForm form) {
    const DecodedChar d = charAt(text, pos, form);
    pos += d.length;
    // A multi-byte character after a backslash is returned as it is.
    if (d.length > 1) return d.code;
    // ASCII capitals fold to lower case, so "\N" means a line feed and "\X" starts a hexadecimal
    // escape.
    const char c = char(d.code >= 'A' && d.code <= 'Z' ? d.code - 'A' + 'a' : d.code);
    if (c == 'x') {
        // Two hexadecimal digits; without them the letter itself (both characters used).
        if (text.size() - pos < 2) return 'x';
        // Both characters are consumed once two are present: "\x41" gives 65, "\x4g" gives 4 and
        // drops the g, and "\xZ1" gives x and drops "Z1".
        const int hi = hexDigit(text[pos]), lo = hexDigit(text[pos + 1]);
        pos += 2;
        if (hi < 0) return 'x';
        return lo < 0 ? uint32_t(hi) : uint32_t(hi * 16 + lo);
    }
    // Both \0 and \x00 return 0, which the lexer treats as the end.
    if (c == '0') return 0;
    for (const Escape& e : kEscapes)
        if (e.letter == c) return e.code;
    // Any other character stands for itself in lower case, so "\Q" gives q.
    return static_cast<unsigned char>(c);
}

// The lexer and the parser fill the same tree; if the lexer fails, the tree comes back with its
// error set and no root.
SyntaxTree parseExpression(std::string_view prepared, const CharFolder& folder) {
    SyntaxTree tree;
    std::vector<Token> tokens;
    if (!Lexer(prepared, folder, tree).run(tokens)) return tree;
    Parser(prepared, std::move(tokens), tree).run();
    return tree;
}

}  // namespace tirn::search
