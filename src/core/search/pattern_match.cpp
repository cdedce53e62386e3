// Matching a compiled pattern: reading folded characters from a start position
// across line ends, the literal comparison, the automaton walk with its one
// remembered alternative, the option checks, and the scan over start positions.
#include <cstring>

#include "core/document/line.h"
#include "core/document/line_scan.h"
#include "core/search/literal_find.h"
#include "core/search/compiled_pattern.h"

namespace tirn::search {
namespace {

// Reading at most this many characters from one start position without a
// decision fails it.
constexpr int kReadLimit = kMaxMatchChars + 1;

bool isLineEndByte(unsigned char b) { return b == '\n' || b == '\r'; }

struct TextPlace {
    size_t line = 0;  // lines after the start line
    size_t offset = 0;
};

// Characters from a start position onwards, folded, over line ends.
class Reader {
public:
    Reader(std::string_view line, size_t offset, const FollowingLines* more, const CompiledPattern& c)
        : first_(line), seg_(line), more_(more), c_(c) { at_.offset = offset; }

    using Place = TextPlace;
    TextPlace place() const { return at_; }
    void seek(TextPlace p) {
        if (p.line != at_.line) {
            seg_ = first_;
            if (p.line > 0 && more_) more_->line(p.line, seg_);
        }
        at_ = p;
    }

    // The next character that is not skipped, folded; `count` grows by every
    // character read, skipped ones included. `start` is where it begins.
    // kEndOfText at the end of the text (not counted).
    uint32_t next(int& count, TextPlace& start) {
        for (;;) {
            start = at_;
            const uint32_t raw = rawNext();
            if (raw == kEndOfText) return raw;
            ++count;
            const uint32_t folded = c_.folder.fold(raw);
            if (folded != kSkipped || count > kReadLimit) return folded;
        }
    }

    // A single-byte character in the line (not its "\n") whose folded code is
    // below 256, without reading it.
    bool peekSingleByte(uint32_t& code) const {
        if (at_.offset >= seg_.size()) return false;
        const auto b = static_cast<unsigned char>(seg_[at_.offset]);
        if (b >= 0x80 || b == '\n') return false;
        code = c_.folder.fold(b);
        return code < 256;
    }
    void skipSingleByte() { ++at_.offset; }

    // The character at a place without folding (the whole-word and line-end checks).
    uint32_t rawAt(TextPlace p) {
        const TextPlace keep = at_;
        seek(p);
        const uint32_t raw = rawNext();
        seek(keep);
        return raw;
    }

private:
    uint32_t rawNext() {
        if (at_.offset >= seg_.size()) {
            std::string_view next;
            if (!more_ || !more_->line(at_.line + 1, next)) return kEndOfText;
            seg_ = next;
            ++at_.line;
            at_.offset = 0;
            if (seg_.empty()) return kEndOfText;
        }
        const auto* p = reinterpret_cast<const unsigned char*>(seg_.data());
        if (at_.offset + 1 == seg_.size() && p[at_.offset] == '\n' && more_) {
            // The "\n" of the text's last line ends the text.
            std::string_view next;
            if (!more_->line(at_.line + 1, next)) return kEndOfText;
        }
        const DecodedChar d = decodeChar(p + at_.offset, p + seg_.size(), c_.form);
        at_.offset += d.length;
        return d.code;
    }

    std::string_view first_, seg_;
    TextPlace at_;
    const FollowingLines* more_;
    const CompiledPattern& c_;
};

struct RunResult {
    TextPlace end;
    int length = 0;
};

bool runLiteral(const CompiledPattern& c, Reader& r, RunResult& out) {
    int count = 0;
    TextPlace at;
    for (uint32_t want : c.literal)
        if (r.next(count, at) != want || count > kReadLimit) return false;
    if (!c.options.ignoreWidth) {
        out = {r.place(), count};
        return true;
    }
    // Voicing marks after the last character belong to the match.
    const uint32_t after = r.next(count, at);
    if (count > kReadLimit) return false;
    out = {at, count - (after == kEndOfText ? 0 : 1)};
    return true;
}

bool isLineEnd(uint32_t raw) { return raw == '\n' || raw == kEndOfText; }

// Characters from a start position in text whose lines end in "\r" or "\n"
// (any of them), folded, as Reader gives them for that line alone with its
// "\n": the line end reads as "\n" and nothing follows it. For automata that
// never take "\n", so no run passes the line end.
class TextChars {
public:
    using Place = size_t;
    TextChars(std::string_view text, size_t start, const CompiledPattern& c)
        : p_(reinterpret_cast<const unsigned char*>(text.data())), n_(text.size()), pos_(start), c_(c) {}

    Place place() const { return pos_; }
    void seek(Place p) { pos_ = p; }

    bool peekSingleByte(uint32_t& code) const {
        if (pos_ >= n_ || p_[pos_] >= 0x80 || isLineEndByte(p_[pos_])) return false;
        code = c_.folder.fold(p_[pos_]);
        return code < 256;
    }
    void skipSingleByte() { ++pos_; }

    uint32_t next(int& count, Place& start) {
        for (;;) {
            start = pos_;
            if (pos_ > lineEnd_) return kEndOfText;
            uint32_t raw;
            if (pos_ >= n_ || isLineEndByte(p_[pos_])) {
                raw = '\n';
                lineEnd_ = pos_++;
            } else {
                const DecodedChar d = decodeChar(p_ + pos_, p_ + n_, c_.form);
                raw = d.code;
                pos_ += d.length;
            }
            ++count;
            const uint32_t folded = c_.folder.fold(raw);
            if (folded != kSkipped || count > kReadLimit) return folded;
        }
    }

private:
    const unsigned char* p_;
    size_t n_, pos_;
    size_t lineEnd_ = std::string_view::npos;  // once the line end is read
    const CompiledPattern& c_;
};

// The automaton walk with its one remembered alternative. Single bytes the
// state takes come straight from its table; anything else (a line end, a
// multi-byte or skipped character, a byte the state does not take) goes the
// general way.
template <class Chars>
bool runAutomaton(const CompiledPattern& c, Chars& r, typename Chars::Place& end, int& length) {
    const Automaton& a = c.automaton;
    struct Alternative {
        typename Chars::Place place{};
        int count = 0;
        int state = -1;
    } alt;
    int state = 0, count = 0;
    for (;;) {
        for (uint32_t code; r.peekSingleByte(code);) {
            const DfaState::ByteStep step = a.states[size_t(state)].steps[code];
            if (step.next < 0) break;
            if (count >= kReadLimit) return false;
            r.skipSingleByte();
            ++count;
            if (step.alternative >= 0) alt = {r.place(), count, step.alternative};
            state = step.next;
        }
        if (count >= kReadLimit) return false;
        typename Chars::Place at;
        const uint32_t code = r.next(count, at);
        if (count > kReadLimit) return false;
        const DfaState& s = a.states[size_t(state)];
        const int taken = code < 256 ? s.take[code] : code == kEndOfText ? -1 : a.take(s, code);
        if (taken >= 0) {
            const int other = code < 256 ? s.alternative[code] : a.alternative(s, taken, code);
            if (other >= 0) alt = {r.place(), count, s.transitions[size_t(other)].target};
            state = s.transitions[size_t(taken)].target;
            continue;
        }
        if (s.accepting) {
            end = at;
            length = count - (code == kEndOfText ? 0 : 1);
            return true;
        }
        if (alt.state < 0) return false;
        // Back to just after the character that offered the alternative: a
        // match never holds more than its own path allows.
        r.seek(alt.place);
        state = alt.state;
        count = alt.count;
        alt.state = -1;
    }
}

// One step of a start-position scan: the length of the character at pos.
inline size_t stepAt(std::string_view line, size_t pos, MemoryForm form) {
    const auto* p = reinterpret_cast<const unsigned char*>(line.data());
    if (p[pos] < 0x80) return 1;
    if (form == MemoryForm::ShiftJis)
        return isSjisLead(p[pos]) && pos + 1 < line.size() && isSjisTrail(p[pos + 1]) ? 2 : 1;
    return decodeChar(p + pos, p + line.size(), form).length;
}

constexpr size_t npos = std::string_view::npos;

// The next position at or after `pos` worth trying, or npos: a needle lies
// wholly before `needleEnd`, any other start lies before `startEnd`.
size_t candidateIn(const CompiledPattern& c, const char* base, size_t pos, size_t startEnd, size_t needleEnd) {
    if (!c.needle.empty()) {
        const size_t n = c.needle.size();
        if (pos + n > needleEnd) return npos;
        // Ignoring case folds ASCII letters only (the needle holds them folded).
        return findLiteral(std::string_view(base, needleEnd), pos, c.needle, c.options.ignoreCase);
    }
    if (pos >= startEnd) return npos;
    if (c.onlyStart >= 0) {
        const void* hit = std::memchr(base + pos, c.onlyStart, startEnd - pos);
        return hit ? size_t(static_cast<const char*>(hit) - base) : npos;
    }
    const auto* t = reinterpret_cast<const unsigned char*>(base);
    for (size_t i = pos; i < startEnd; ++i)
        if (c.canStart[t[i]]) return i;
    return npos;
}

// The line version: the needle lies inside the line's text (it ends before
// the "\n"); starts go up to `last` (inclusive).
size_t candidateInLine(const CompiledPattern& c, std::string_view line, size_t pos, size_t last) {
    const size_t textEnd = line.size() - 1;
    return candidateIn(c, line.data(), pos, last + 1, std::min(textEnd, last + c.needle.size()));
}

// Whether `at` starts a character of the line, given that `from` (<= at) does,
// as a walk by characters from `from` would find, without the walk.
bool startsCharacter(std::string_view line, size_t from, size_t at, MemoryForm form) {
    const auto* p = reinterpret_cast<const unsigned char*>(line.data());
    if (at == from || form == MemoryForm::SingleByte) return true;
    if (form == MemoryForm::ShiftJis) {
        // The byte before a run of lead bytes ends a character (it cannot start
        // a pair), and inside the run the bytes pair off from its start: an odd
        // count before `at` leaves a lead byte that takes `at` if it is a trail byte.
        size_t run = at;
        while (run > from && isSjisLead(p[run - 1])) --run;
        return (at - run) % 2 == 0 || !isSjisTrail(p[at]);
    }
    // UTF-8: any byte but a continuation byte starts a character; a
    // continuation byte does unless a lead byte at most three back takes it.
    if (!isUtf8Continuation(p[at])) return true;
    size_t lead = at;
    while (lead > from && at - lead < 3 && isUtf8Continuation(p[lead - 1])) --lead;
    if (lead == from || isUtf8Continuation(p[lead - 1])) return true;
    --lead;
    return lead + charLength(line, lead, form) <= at;
}

// startsCharacter, with the common answers first: any place in single-byte
// text, and a place after a byte that starts no multi-byte character.
inline bool startsCharacterAfter(std::string_view text, size_t from, size_t at, MemoryForm form) {
    if (form == MemoryForm::SingleByte || at == from) return true;
    const auto before = static_cast<unsigned char>(text[at - 1]);
    if (before < 0x80 && (form == MemoryForm::ShiftJis || static_cast<unsigned char>(text[at]) < 0x80)) return true;
    return startsCharacter(text, from, at, form);
}

}  // namespace

std::optional<MatchSpan> Pattern::tryAt(std::string_view line, size_t start, size_t prevStart,
                                        const FollowingLines* more) const {
    const CompiledPattern& c = *c_;
    const SearchOptions& o = c.options;
    if (o.lineTop && start != 0) return std::nullopt;
    Reader r(line, start, more, c);
    RunResult run;
    if (!(c.options.regex ? runAutomaton(c, r, run.end, run.length) : runLiteral(c, r, run))) return std::nullopt;
    if (o.lineEnd || o.wholeWord) {
        const uint32_t after = r.rawAt(run.end);
        if (o.lineEnd && !isLineEnd(after)) return std::nullopt;
        if (o.wholeWord && isWordByte(after)) return std::nullopt;
    }
    if (o.wholeWord && start > 0) {
        const auto* p = reinterpret_cast<const unsigned char*>(line.data());
        if (isWordByte(decodeChar(p + prevStart, p + line.size(), c.form).code)) return std::nullopt;
    }
    return MatchSpan{start, run.end.line, run.end.offset, run.length};
}

std::optional<MatchSpan> Pattern::scan(std::string_view line, size_t from, size_t limit,
                                       const FollowingLines* more) const {
    if (empty() || line.empty()) return std::nullopt;
    const CompiledPattern& c = *c_;
    const size_t last = std::min(limit, line.size() - 1);
    if (c.options.lineTop) return from == 0 ? tryAt(line, 0, 0, more) : std::nullopt;
    // The boundary cursor walks characters up to each candidate; a candidate it
    // steps over lies inside a character and is no start position.
    size_t cursor = from;
    size_t before = from > 0 && c.options.wholeWord ? prevCharStart(line, from, c.form) : 0;
    for (size_t pos = from; pos <= last;) {
        const size_t at = candidateInLine(c, line, pos, last);
        if (at == std::string_view::npos || at > last) return std::nullopt;
        if (c.form != MemoryForm::SingleByte && !c.options.wholeWord) {
            // Only whole words need the character before the match.
            if (!startsCharacter(line, from, at, c.form)) {
                pos = at + 1;
                continue;
            }
        } else if (c.form != MemoryForm::SingleByte) {
            while (cursor < at) {
                before = cursor;
                cursor += stepAt(line, cursor, c.form);
            }
            if (cursor != at) {
                pos = at + 1;
                continue;
            }
        } else if (at > 0) {
            before = at - 1;
        }
        // A plain needle of whole characters found on a boundary needs no comparison.
        if (c.needleIsMatch) return MatchSpan{at, 0, at + c.needle.size(), int(c.literal.size())};
        if (auto m = tryAt(line, at, before, more)) return m;
        pos = at + 1;
    }
    return std::nullopt;
}

size_t Pattern::nextCandidate(std::string_view text, size_t from) const {
    if (empty() || from >= text.size()) return npos;
    return candidateIn(*c_, text.data(), from, text.size(), text.size());
}

bool Pattern::staysInLine() const {
    if (empty()) return false;
    const CompiledPattern& c = *c_;
    if (c.options.regex) {
        if (c.automaton.states[0].accepting) return false;
        for (const DfaState& s : c.automaton.states)
            if (s.take['\n'] >= 0) return false;
    } else {
        for (const uint32_t code : c.literal)
            if (code == '\n' || code == '\r') return false;
    }
    return nextCandidate("\r\n", 0) == npos;
}

namespace {

// The first "\r" or "\n" at or after `at`, or the end of the text.
size_t lineEndFrom(std::string_view text, size_t at) {
    const char* p = text.data();
    for (size_t i = at;; ++i) {
        i += findLineBreakOrShift(p + i, text.size() - i);
        if (i >= text.size() || isLineEndByte(static_cast<unsigned char>(p[i]))) return i;
    }
}

// Just after the last "\r" or "\n" before `at`, or the start of the text.
// No line is longer than the line limit, which bounds the look back.
size_t lineStartBefore(std::string_view text, size_t at) {
    const char* p = text.data();
    const size_t floor = at > kMaxLineBytes ? at - kMaxLineBytes : 0;
    const void* lf = memrchr(p + floor, '\n', at - floor);
    const size_t from = lf ? size_t(static_cast<const char*>(lf) - p) + 1 : floor;
    const void* cr = memrchr(p + from, '\r', at - from);
    return cr ? size_t(static_cast<const char*>(cr) - p) + 1 : from;
}

}  // namespace

std::optional<MatchSpan> Pattern::findInLines(std::string_view text, size_t from, InLineCursor& cursor) const {
    const CompiledPattern& c = *c_;
    const size_t boundary = from;
    // Lines are searched whole: `line` from `start` to `end` (its line end).
    auto searchLine = [&](size_t start, size_t at) -> std::optional<MatchSpan> {
        auto m = findNext(cursor.line, at - start);
        if (!m) return std::nullopt;
        m->start += start;
        m->end += start;
        return m;
    };
    size_t pos = from;
    if (c.options.regex && !c.options.wholeWord) return findExpressionInText(text, from);
    if (cursor.text == text.data() && cursor.start <= from && from <= cursor.end) {
        if (auto m = searchLine(cursor.start, from)) return m;
        pos = cursor.end;
    }
    while (pos < text.size()) {
        const size_t at = nextCandidate(text, pos);
        if (at == npos) return std::nullopt;
        if (c.needleIsMatch) {
            // Line ends are no part of any character, so the boundary test
            // needs no line: the needle on a boundary is the match.
            if (c.form == MemoryForm::SingleByte || startsCharacter(text, boundary, at, c.form))
                return MatchSpan{at, 0, at + c.needle.size(), int(c.literal.size())};
            pos = at + 1;
            continue;
        }
        const size_t start = lineStartBefore(text, at), end = lineEndFrom(text, at);
        cursor.text = text.data();
        cursor.start = start;
        cursor.end = end;
        if (end < text.size() && text[end] == '\n') {
            cursor.line = text.substr(start, end + 1 - start);
        } else {
            cursor.copy.assign(text, start, end - start);
            cursor.copy += '\n';
            cursor.line = cursor.copy;
        }
        if (auto m = searchLine(start, std::max(from, start))) return m;
        pos = end;
    }
    return std::nullopt;
}

std::optional<MatchSpan> Pattern::findExpressionInText(std::string_view text, size_t from) const {
    const CompiledPattern& c = *c_;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    for (size_t pos = from; pos < text.size();) {
        const size_t at = candidateIn(c, text.data(), pos, text.size(), text.size());
        if (at == npos) return std::nullopt;
        pos = at + 1;
        // Start positions are those of the line walk: character boundaries,
        // and with match top only a line's first.
        if (c.options.lineTop && at > 0 && !isLineEndByte(p[at - 1])) continue;
        if (!startsCharacterAfter(text, from, at, c.form)) continue;
        TextChars chars(text, at, c);
        size_t end;
        int length;
        if (!runAutomaton(c, chars, end, length)) continue;
        if (c.options.lineEnd && end < text.size() && !isLineEndByte(p[end])) continue;
        return MatchSpan{at, 0, end, length};
    }
    return std::nullopt;
}

std::optional<MatchSpan> Pattern::matchAt(std::string_view line, size_t start, const FollowingLines* more) const {
    if (empty() || start >= line.size()) return std::nullopt;
    return tryAt(line, start, start > 0 ? prevCharStart(line, start, c_->form) : 0, more);
}

std::optional<MatchSpan> Pattern::findNext(std::string_view line, size_t from, const FollowingLines* more) const {
    return scan(line, from, line.size(), more);
}

std::optional<MatchSpan> Pattern::findPrev(std::string_view line, size_t limit, const FollowingLines* more) const {
    // Each start position is tried on its own, so the last one that matches in
    // a forward pass is the one a backward search reaches first.
    std::optional<MatchSpan> best;
    for (size_t pos = 0; pos <= limit && pos < line.size();) {
        auto m = scan(line, pos, limit, more);
        if (!m) break;
        best = m;
        pos = m->start + std::max<size_t>(1, charLength(line, m->start, c_->form));
    }
    return best;
}

}  // namespace tirn::search
