// Keyword lookup with the word-boundary rule.
#include "core/view/keywords.h"

namespace tirn::view {
namespace {

// Upper-cases ASCII only: bytes outside 'a'..'z', including all bytes from 0x80 up, come back
// unchanged.
unsigned char upper(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; }
// "_" is not a word byte here; matchAt checks for it separately as a neighbour that blocks a
// match.
bool isWordByte(unsigned char c) {
    return (c >= '0' && c <= '9') || (upper(c) >= 'A' && upper(c) <= 'Z');
}

bool equalAt(std::string_view text, size_t pos, const std::string& w, bool ignoreCase) {
    // Needs pos <= text.size(); the subtraction stops a word that would run past the end, e.g.
    // text "ab", pos 1, word "bc": 1 < 2, no match.
    if (text.size() - pos < w.size()) return false;
    for (size_t i = 0; i < w.size(); ++i) {
        const auto a = static_cast<unsigned char>(text[pos + i]);
        const auto b = static_cast<unsigned char>(w[i]);
        // Case folding applies only to text bytes below 0x80, so double-byte characters must match
        // exactly even in an ignore-case set.
        if (a != b && !(ignoreCase && a < 0x80 && upper(a) == upper(b))) return false;
    }
    return true;
}

}  // namespace

void Keywords::addSet(KeywordSet set) {
    const auto index = static_cast<uint16_t>(sets_.size());
    for (size_t w = 0; w < set.words.size(); ++w) {
        if (set.words[w].empty()) continue;
        // Words are bucketed by their upper-cased first byte, so one lookup finds a word whatever
        // the case of its first letter.
        byFirst_[upper(static_cast<unsigned char>(set.words[w][0]))].push_back({index, uint16_t(w)});
    }
    sets_.push_back(std::move(set));
}

KeywordMatch Keywords::matchAt(std::string_view text, size_t pos, uint16_t mask) const {
    if (pos >= text.size()) return {};
    KeywordMatch best;
    for (const Entry& e : byFirst_[upper(static_cast<unsigned char>(text[pos]))]) {
        // Bit n of the mask switches set n on.
        if (!(mask & (1u << e.set))) continue;
        const KeywordSet& s = sets_[e.set];
        const std::string& w = s.words[e.word];
        // Only a strictly longer word can replace the best match, so "ifdef" beats "if" at the
        // same place and on equal lengths the first entry found stays.
        if (w.size() <= best.length || !equalAt(text, pos, w, s.ignoreCase)) continue;
        const auto first = static_cast<unsigned char>(w.front());
        const auto last = static_cast<unsigned char>(w.back());
        // A word that begins or ends with a letter or digit must not touch
        // another one (or "_") on that side; double-byte words match anywhere.
        if (first < 0x80) {
            if (isWordByte(first) && pos > 0) {
                const auto b = static_cast<unsigned char>(text[pos - 1]);
                if (isWordByte(b) || b == '_') continue;
            }
            const size_t end = pos + w.size();
            if (isWordByte(last) && end < text.size()) {
                const auto a = static_cast<unsigned char>(text[end]);
                if (isWordByte(a) || a == '_') continue;
            }
        }
        best = {w.size(), e.set};
    }
    return best;
}

void Keywords::addPair(BlockPair pair) {
    if (!pair.begin.empty()) pairs_.push_back(std::move(pair));
}

int Keywords::blockBeginAt(std::string_view text, size_t pos, uint16_t mask) const {
    if (pos >= text.size()) return -1;
    const auto c = static_cast<unsigned char>(text[pos]);
    if (c < '!' || c >= 0x80 || isWordByte(c)) return -1;
    int best = -1;
    for (size_t i = 0; i < pairs_.size(); ++i) {
        const BlockPair& p = pairs_[i];
        if (!(mask & (1u << p.set))) continue;
        if (text.substr(pos, p.begin.size()) != p.begin) continue;
        // Among the enabled pairs whose begin text matches, the longest wins; on equal lengths the
        // earlier pair stays.
        if (best < 0 || p.begin.size() > pairs_[size_t(best)].begin.size()) best = int(i);
    }
    return best;
}

size_t Keywords::blockEndAt(std::string_view text, size_t pos, int i) const {
    const std::string& end = pairs_[size_t(i)].end;
    // An empty end text never matches, so that block never closes here; `i` must be a pair index
    // blockBeginAt returned.
    return !end.empty() && text.substr(pos, end.size()) == end ? end.size() : 0;
}

}  // namespace tirn::view
