// The literal search: memchr looks for the needle's rarest byte (by a rough
// table of how often bytes occur in Japanese and Western text), in both cases
// when case is ignored, and each place it finds is compared in full.
#include "core/search/literal_find.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace tirn::search {
namespace {

constexpr size_t npos = std::string_view::npos;

bool isAsciiLetter(unsigned char c) { return foldAsciiByte(c) >= 'a' && foldAsciiByte(c) <= 'z'; }

// How common a byte is in text, roughly (higher is more common): blanks and
// lower-case letters by their English frequency, then digits, capitals and
// punctuation, the Shift_JIS lead bytes of kana and symbols, UTF-8 lead and
// continuation bytes of kana and common kanji, zero (UTF-16); every other byte is rare.
constexpr std::array<unsigned char, 256> kCommonness = [] {
    std::array<unsigned char, 256> t{};
    for (unsigned c = 0x21; c < 0x7F; ++c) t[c] = 40;
    for (unsigned c = '0'; c <= '9'; ++c) t[c] = 50;
    for (unsigned c = 'A'; c <= 'Z'; ++c) t[c] = 45;
    const char* byFrequency = "etaoinshrdlcumwfgypbvkjxqz";  // most common first
    for (unsigned i = 0; byFrequency[i]; ++i) t[static_cast<unsigned char>(byFrequency[i])] = static_cast<unsigned char>(200 - 5 * i);
    t[' '] = 255;
    t[0] = 130;  // half the bytes of UTF-16 text
    t['\t'] = t['\r'] = 60;
    t[0x81] = t[0x82] = t[0x83] = 150;  // Shift_JIS symbols, hiragana, katakana
    for (unsigned c = 0xE3; c <= 0xE9; ++c) t[c] = 120;  // UTF-8 leads of kana and common kanji
    for (unsigned c = 0x80; c <= 0xBF; ++c) t[c] = std::max<unsigned char>(t[c], 70);  // continuation bytes
    return t;
}();

}  // namespace

size_t findLiteral(std::string_view hay, size_t from, std::string_view needle, bool ignoreAsciiCase) {
    const size_t n = needle.size();
    if (from > hay.size() || hay.size() - from < n) return npos;
    if (n == 0) return from;
    const auto* t = reinterpret_cast<const unsigned char*>(hay.data());
    const auto* nd = reinterpret_cast<const unsigned char*>(needle.data());
    // The key byte: the rarest, counting a letter's two cases when case is ignored.
    size_t key = 0;
    unsigned best = ~0u;
    for (size_t i = 0; i < n; ++i) {
        const bool twoCases = ignoreAsciiCase && isAsciiLetter(nd[i]);
        const unsigned c = kCommonness[twoCases ? foldAsciiByte(nd[i]) : nd[i]] + (twoCases ? 20u : 0u);
        if (c < best) best = c, key = i;
    }
    const bool twoCases = ignoreAsciiCase && isAsciiLetter(nd[key]);
    const unsigned char lower = twoCases ? foldAsciiByte(nd[key]) : nd[key];
    const int cases[2] = {lower, twoCases ? lower - ('a' - 'A') : -1};
    // The key byte lies between from + key and hay.size() - n + key (inclusive).
    const size_t keyEnd = hay.size() - n + key + 1;
    auto find = [&](int byte, size_t at, size_t end) -> size_t {
        const void* hit = std::memchr(t + at, byte, end - at);
        return hit ? size_t(static_cast<const unsigned char*>(hit) - t) : npos;
    };
    auto sameAt = [&](size_t i) {
        if (!ignoreAsciiCase) return std::memcmp(t + i, nd, n) == 0;
        size_t j = 0;
        while (j < n && foldAsciiByte(t[i + j]) == foldAsciiByte(nd[j])) ++j;
        return j == n;
    };
    // Two cases are looked for a window at a time, so that a rare one is not
    // looked for all the way to the end of the text at every call.
    constexpr size_t kWindow = 4096;
    for (size_t at = from + key; at < keyEnd;) {
        const size_t end = twoCases ? std::min(keyEnd, at + kWindow) : keyEnd;
        size_t k = find(cases[0], at, end);
        if (twoCases)
            if (const size_t other = find(cases[1], at, k == npos ? end : k); other != npos) k = other;
        if (k == npos) {
            at = end;
            continue;
        }
        if (sameAt(k - key)) return k - key;
        at = k + 1;
    }
    return npos;
}

}  // namespace tirn::search
