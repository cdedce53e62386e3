// Finding the bytes that end a line or switch a JIS shift state, many bytes
// at a time with SSE2: the one pass over the text that line splitting needs.
#pragma once

#include <cstddef>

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

}  // namespace tirn
