// Finding the bytes that end a line or switch a JIS shift state, many bytes
// at a time with SSE2: the one pass over the text that line splitting needs;
// and the quick looks at a run of lines that tell whether it needs splitting.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tirn {

// The offset of the first byte in p[0..n) that is "\n", "\r", ESC (0x1B), SO
// (0x0E) or SI (0x0F), or n when there is none. It may also stop at 0x0B or 0x0C
// (they share the range of the others); callers skip those.
#if defined(__SSE2__)
// Bit k set when byte k of the sixteen at p is one of those bytes.
inline unsigned lineBreakOrShiftMask(const char* p) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i off = _mm_sub_epi8(v, _mm_set1_epi8(0x0A));
    // off <= 5 as unsigned bytes: min(off, 5) == off.
    const __m128i inRange = _mm_cmpeq_epi8(_mm_min_epu8(off, _mm_set1_epi8(5)), off);
    return unsigned(_mm_movemask_epi8(_mm_or_si128(inRange, _mm_cmpeq_epi8(v, _mm_set1_epi8(0x1B)))));
}
#endif

// Inline: it runs once or twice for every line of a file.
inline size_t findLineBreakOrShift(const char* p, size_t n) {
    size_t i = 0;
#if defined(__SSE2__)
    // Thirty-two bytes a step: half the branches for lines of typical length.
    for (; i + 32 <= n; i += 32) {
        unsigned mask = lineBreakOrShiftMask(p + i) | lineBreakOrShiftMask(p + i + 16) << 16;
        if (mask) return i + size_t(__builtin_ctz(mask));
    }
    for (; i + 16 <= n; i += 16) {
        unsigned mask = lineBreakOrShiftMask(p + i);
        if (mask) return i + size_t(__builtin_ctz(mask));
    }
#endif
    for (; i < n; ++i) {
        auto c = static_cast<unsigned char>(p[i]);
        if (unsigned(c - 0x0A) <= 5 || c == 0x1B) return i;
    }
    return n;
}

// The offset of the first "\n" in p[0..n), or n when there is none. Inline and
// thirty-two bytes a step: it runs once for every line of a large insertion,
// where lines are short and a call for each costs more than the search.
inline size_t findNewline(const char* p, size_t n) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i nl = _mm_set1_epi8('\n');
    for (; i + 32 <= n; i += 32) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 16));
        const unsigned mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(a, nl))) |
                              unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(b, nl))) << 16;
        if (mask) return i + size_t(__builtin_ctz(mask));
    }
#endif
    for (; i < n; ++i)
        if (p[i] == '\n') return i;
    return n;
}

// The offset of the first "\n" in p[from..n) that follows a byte in the range
// of Shift_JIS lead bytes (0x81 to 0x9F, 0xE0 to 0xFC), or n when there is
// none: the only line ends a lead byte left alone can stand before.
inline size_t findNewlineAfterLeadByte(const char* p, size_t n, size_t from) {
    size_t i = from > 0 ? from : 1;  // the first byte has none before it
#if defined(__SSE2__)
    const __m128i nl = _mm_set1_epi8('\n');
    const __m128i flip = _mm_set1_epi8(char(0x80));
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        unsigned mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, nl)));
        if (!mask) continue;
        // The bytes before, with 0x80 taken off: 0x01-0x1F and 0x60-0x7C as signed bytes.
        const __m128i x = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i - 1)), flip);
        const __m128i low = _mm_and_si128(_mm_cmpgt_epi8(x, _mm_setzero_si128()), _mm_cmpgt_epi8(_mm_set1_epi8(0x20), x));
        const __m128i high = _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8(0x5F)), _mm_cmpgt_epi8(_mm_set1_epi8(0x7D), x));
        mask &= unsigned(_mm_movemask_epi8(_mm_or_si128(low, high)));
        if (mask) return i + size_t(__builtin_ctz(mask));
    }
#endif
    for (; i < n; ++i) {
        const auto before = static_cast<unsigned char>(p[i - 1]);
        if (p[i] == '\n' && ((before >= 0x81 && before <= 0x9F) || (before >= 0xE0 && before <= 0xFC))) return i;
    }
    return n;
}

// Whether any byte of s is 0x80 or above, eight bytes at a time.
inline bool hasHighByte(std::string_view s) {
    const char* p = s.data();
    const size_t n = s.size();
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        if (w & 0x8080808080808080ull) return true;
    }
    for (; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80) return true;
    return false;
}

// Whether p[0..n) holds ESC (0x1B), SO (0x0E) or SI (0x0F): the bytes that
// may make a line JIS text.
inline bool holdsJisShift(const char* p, size_t n) {
    size_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i off = _mm_sub_epi8(v, _mm_set1_epi8(0x0E));
        const __m128i shiftIn = _mm_cmpeq_epi8(_mm_min_epu8(off, _mm_set1_epi8(1)), off);
        if (_mm_movemask_epi8(_mm_or_si128(shiftIn, _mm_cmpeq_epi8(v, _mm_set1_epi8(0x1B))))) return true;
    }
#endif
    for (; i < n; ++i)
        if (p[i] == 0x0E || p[i] == 0x0F || p[i] == 0x1B) return true;
    return false;
}

// Whether every run of bytes without "\r" or "\n" in p[0..n) (which starts a
// line) is at most `limit` bytes long: no line of it would be cut. Jumps a
// window at a time to the last line end in it.
inline bool linesWithin(const char* p, size_t n, size_t limit) {
    size_t i = 0;
    while (n - i > limit) {
        const size_t window = limit + 1;
        const void* lf = memrchr(p + i, '\n', window);
        const size_t after = lf ? size_t(static_cast<const char*>(lf) - p) + 1 : i;
        const void* cr = memrchr(p + after, '\r', i + window - after);
        if (!lf && !cr) return false;
        i = cr ? size_t(static_cast<const char*>(cr) - p) + 1 : after;
    }
    return true;
}

// Whether every line of p[0..n), each ended by "\n", is at most `limit` bytes
// long without it. Jumps a window at a time to the last line end in it.
inline bool newlineLinesWithin(const char* p, size_t n, size_t limit) {
    size_t i = 0;
    while (n - i > limit + 1) {
        const void* lf = memrchr(p + i, '\n', limit + 1);
        if (!lf) return false;
        i = size_t(static_cast<const char*>(lf) - p) + 1;
    }
    return true;
}

// Whether a byte of p[0..n) is 0xF0 or above (a UTF-8 lead of four bytes),
// eight bytes at a time.
inline bool holdsFourByteLead(const char* p, size_t n) {
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        if (w & (w << 1) & (w << 2) & (w << 3) & 0x8080808080808080ull) return true;
    }
    for (; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0xF0) return true;
    return false;
}

}  // namespace tirn
