// UTF-16 / UTF-8 conversion and UTF-8 detection tests.
#include "core/document/unicode_codes.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace tirn {

namespace {

void appendUtf8(char32_t v, std::string& out) {
    if (v < 0x80) {
        out += char(v);
    } else if (v < 0x800) {
        out += char(0xC0 | (v >> 6));
        out += char(0x80 | (v & 0x3F));
    } else if (v < 0x10000) {
        out += char(0xE0 | (v >> 12));
        out += char(0x80 | ((v >> 6) & 0x3F));
        out += char(0x80 | (v & 0x3F));
    } else {
        out += char(0xF0 | (v >> 18));
        out += char(0x80 | ((v >> 12) & 0x3F));
        out += char(0x80 | ((v >> 6) & 0x3F));
        out += char(0x80 | (v & 0x3F));
    }
}

bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

void utf16ToUtf8(const char16_t* units, size_t count, std::string& out) {
    for (size_t i = 0; i < count; ++i) {
        char16_t u = units[i];
        if (isHighSurrogate(u) && i + 1 < count && isLowSurrogate(units[i + 1])) {
            appendUtf8(0x10000 + ((char32_t(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00), out);
            ++i;
        } else {
            appendUtf8(u, out);
        }
    }
}

void utf8ToUtf16(std::string_view in, std::u16string& out) {
    const size_t n = in.size();
    size_t i = 0;
    while (i < n) {
        auto c = static_cast<unsigned char>(in[i]);
        if (c < 0x80) {
            out += char16_t(c);
            ++i;
            continue;
        }
        int more;
        char32_t v;
        if (c >= 0xC0 && c <= 0xDF) more = 1, v = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF) more = 2, v = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF7) more = 3, v = c & 0x07;
        else if (c >= 0xF8 && c <= 0xFB) more = 4, v = c & 0x03;
        else if (c >= 0xFC && c <= 0xFD) more = 5, v = c & 0x01;
        else { ++i; continue; }  // stray continuation byte, 0xFE, 0xFF
        size_t j = i + 1;
        int got = 0;
        while (got < more && j < n && isContinuation(static_cast<unsigned char>(in[j]))) {
            v = (v << 6) | (static_cast<unsigned char>(in[j]) & 0x3F);
            ++j, ++got;
        }
        if (got < more) {
            // Cut short: mark it, and let the byte that interrupted start afresh.
            out += char16_t(0xFFFD);
            i = j;
            continue;
        }
        i = j;
        if (v < 0x10000) {
            out += char16_t(v);
        } else if (v >= 0x1F0000) {
            out += char16_t(0xFFFD);
        } else {
            out += char16_t(0xD800 | (((v - 0x10000) >> 10) & 0x3FF));
            out += char16_t(0xDC00 | ((v - 0x10000) & 0x3FF));
        }
    }
}

bool utf8LineTest(std::string_view line) {
    const size_t n = line.size();
    bool high = false;
    int threeByte = 0;
    for (size_t i = 0; i < n;) {
        auto c = static_cast<unsigned char>(line[i]);
        if (c < 0x80) { ++i; continue; }
        high = true;
        size_t more = (c >= 0xE0 && c <= 0xEF) ? 2 : (c >= 0xC0 && c <= 0xDF) ? 1 : 0;
        if (more == 0) return threeByte >= 2;
        for (size_t k = 1; k <= more; ++k)
            if (i + k >= n || !isContinuation(static_cast<unsigned char>(line[i + k]))) return false;
        if (more == 2) ++threeByte;
        i += more + 1;
    }
    return high;
}

namespace {

bool isValidUtf8Bytewise(const unsigned char* p, size_t n);

#if defined(__x86_64__)
// Sixteen bytes at a time by three table look-ups on the nibbles of each byte
// and the byte before it, and a check that the bytes two and three after a
// lead of three or four bytes are continuation bytes (the method of Keiser
// and Lemire). Surrogates pass, as the byte-wise check lets them.
struct Utf8Blocks {
    __m128i prev, error, incomplete;
};

__attribute__((target("ssse3"), always_inline)) inline void checkUtf8Block(Utf8Blocks& b, __m128i cur) {
    // Error bits: a lead without its continuation, a continuation without a
    // lead, the overlong forms of two, three and four bytes, a code above
    // U+10FFFF, and a continuation after a continuation (bit 7: it must be
    // there exactly where a lead of three or four bytes wants it).
    const __m128i firstHigh = _mm_setr_epi8(0x02, 0x02, 0x02, 0x02, 0x02, 0x02, 0x02, 0x02, char(0x80), char(0x80),
                                            char(0x80), char(0x80), 0x21, 0x01, 0x05, 0x49);
    const __m128i firstLow = _mm_setr_epi8(char(0xE7), char(0xA3), char(0x83), char(0x83), char(0x8B), char(0xCB),
                                           char(0xCB), char(0xCB), char(0xCB), char(0xCB), char(0xCB), char(0xCB),
                                           char(0xCB), char(0xCB), char(0xCB), char(0xCB));
    const __m128i secondHigh = _mm_setr_epi8(0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, char(0xE6), char(0xAE),
                                             char(0xAA), char(0xAA), 0x01, 0x01, 0x01, 0x01);
    // A block ending in a lead that wants more bytes than are left in it.
    const __m128i completeAtEnd = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, char(0xEF),
                                                char(0xDF), char(0xBF));
    const __m128i nibble = _mm_set1_epi8(0x0F);
    if (_mm_movemask_epi8(cur) == 0) {
        b.error = _mm_or_si128(b.error, b.incomplete);
        b.incomplete = _mm_setzero_si128();
        b.prev = cur;
        return;
    }
    const __m128i prev1 = _mm_alignr_epi8(cur, b.prev, 15);
    __m128i special = _mm_shuffle_epi8(firstHigh, _mm_and_si128(_mm_srli_epi16(prev1, 4), nibble));
    special = _mm_and_si128(special, _mm_shuffle_epi8(firstLow, _mm_and_si128(prev1, nibble)));
    special = _mm_and_si128(special, _mm_shuffle_epi8(secondHigh, _mm_and_si128(_mm_srli_epi16(cur, 4), nibble)));
    const __m128i third = _mm_subs_epu8(_mm_alignr_epi8(cur, b.prev, 14), _mm_set1_epi8(char(0xE0 - 0x80)));
    const __m128i fourth = _mm_subs_epu8(_mm_alignr_epi8(cur, b.prev, 13), _mm_set1_epi8(char(0xF0 - 0x80)));
    const __m128i wanted = _mm_and_si128(_mm_or_si128(third, fourth), _mm_set1_epi8(char(0x80)));
    b.error = _mm_or_si128(b.error, _mm_xor_si128(wanted, special));
    b.incomplete = _mm_subs_epu8(cur, completeAtEnd);
    b.prev = cur;
}

__attribute__((target("ssse3"))) bool isValidUtf8Ssse3(const unsigned char* p, size_t n) {
    Utf8Blocks b{_mm_setzero_si128(), _mm_setzero_si128(), _mm_setzero_si128()};
    size_t i = 0;
    for (; i + 16 <= n; i += 16) checkUtf8Block(b, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)));
    alignas(16) unsigned char tail[16] = {};
    std::memcpy(tail, p + i, n - i);
    checkUtf8Block(b, _mm_load_si128(reinterpret_cast<const __m128i*>(tail)));
    checkUtf8Block(b, _mm_setzero_si128());  // a sequence the text ends inside
    return _mm_movemask_epi8(_mm_cmpeq_epi8(b.error, _mm_setzero_si128())) == 0xFFFF;
}
#endif

}  // namespace

bool isValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
#if defined(__x86_64__)
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    if (ssse3) return isValidUtf8Ssse3(p, text.size());
#endif
    return isValidUtf8Bytewise(p, text.size());
}

namespace {

bool isValidUtf8Bytewise(const unsigned char* p, size_t n) {
    size_t i = 0;
    while (i < n) {
        // Most text is ASCII: skip it eight bytes at a time.
        while (i + 8 <= n) {
            uint64_t w;
            __builtin_memcpy(&w, p + i, 8);
            if (w & 0x8080808080808080ull) break;
            i += 8;
        }
        if (i >= n) break;
        unsigned char c = p[i];
        if (c < 0x80) { ++i; continue; }
        size_t more;
        unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) more = 1;
        else if (c == 0xE0) more = 2, lo = 0xA0;
        else if (c >= 0xE1 && c <= 0xEF) more = 2;  // surrogates included: we write them ourselves
        else if (c == 0xF0) more = 3, lo = 0x90;
        else if (c >= 0xF1 && c <= 0xF3) more = 3;
        else if (c == 0xF4) more = 3, hi = 0x8F;
        else return false;
        if (i + more >= n) return false;
        if (p[i + 1] < lo || p[i + 1] > hi) return false;
        for (size_t k = 2; k <= more; ++k)
            if (!isContinuation(p[i + k])) return false;
        i += more + 1;
    }
    return true;
}

}  // namespace

}  // namespace tirn
