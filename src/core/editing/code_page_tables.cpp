// The code-page tables: built through iconv, then walked byte by byte.
#include "core/editing/code_page_tables.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/document/char_step.h"
#include "core/platform/code_page.h"

namespace tirn::editing {

namespace {
constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr uint32_t kLead = 0xFFFFFFFE;
constexpr uint32_t kSingle = 0x100;

bool isTrail(unsigned char c) { return isSjisTrail(c); }

// Writes the UTF-8 form of a code point (at most 4 bytes); returns the end.
char* putCodePoint(uint32_t cp, char* w) {
    if (cp < 0x80) {
        *w++ = static_cast<char>(cp);
        return w;
    }
    if (cp < 0x800) {
        *w++ = static_cast<char>(0xC0 | cp >> 6);
    } else if (cp < 0x10000) {
        *w++ = static_cast<char>(0xE0 | cp >> 12);
        *w++ = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    } else {
        *w++ = static_cast<char>(0xF0 | cp >> 18);
        *w++ = static_cast<char>(0x80 | (cp >> 12 & 0x3F));
        *w++ = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    }
    *w++ = static_cast<char>(0x80 | (cp & 0x3F));
    return w;
}

// Input is taken a block at a time; its output (at most 4 bytes a byte) is
// written straight into room made for the block.
constexpr size_t kBlockBytes = 4096;

// A packed UTF-8 form: the bytes in the low three bytes (first byte lowest),
// their count above them, and flags.
constexpr uint32_t kPackedIrreversible = 0x10000000;  // comes back as another code
constexpr uint32_t kPackedBeyondBmp = 0x20000000;     // four bytes: written the long way
constexpr uint32_t kPackedLead = 0x40000000;          // a lead byte: look at the pair
constexpr uint32_t kPackedUnknown = 1u << 24 | '?' | kPackedIrreversible;

// How many bytes from p on (at most n) are below 0x80 and (with stopAtCr)
// not CR; with w, they are also copied there. Sixteen at a time: w must have
// room for fifteen bytes more than it gets.
template <bool Copy>
size_t asciiRun(const unsigned char* p, size_t n, bool stopAtCr, char* w = nullptr) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        if constexpr (Copy) _mm_storeu_si128(reinterpret_cast<__m128i*>(w + i), v);
        unsigned mask = unsigned(_mm_movemask_epi8(v));
        if (stopAtCr) mask |= unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr)));
        if (mask) return i + size_t(__builtin_ctz(mask));
    }
#endif
    for (; i < n && p[i] < 0x80 && !(stopAtCr && p[i] == '\r'); ++i)
        if constexpr (Copy) w[i] = static_cast<char>(p[i]);
    return i;
}

// Copies to w the run of ASCII bytes from p on (at most n) that convert to
// themselves (`same` tells which; `allSame` when all do) and, with stopAtCr,
// are not CR; returns how many.
template <class Same>
size_t copySameAscii(const unsigned char* p, size_t n, bool stopAtCr, bool allSame, char* w, Same same) {
    if (p[0] >= 0x80) return 0;
    if (allSame) return asciiRun<true>(p, n, stopAtCr, w);
    size_t run = 0;
    for (; run < n && p[run] < 0x80 && same(p[run]) && !(stopAtCr && p[run] == '\r'); ++run)
        w[run] = static_cast<char>(p[run]);
    return run;
}

// The one code point a UTF-8 text holds; kNone when it holds another number.
uint32_t onlyCodePoint(std::string_view utf8) {
    if (utf8.empty()) return kNone;
    const auto c = static_cast<unsigned char>(utf8[0]);
    const size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
    if (n == 0 || n != utf8.size()) return kNone;
    uint32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
    for (size_t k = 1; k < n; ++k) cp = cp << 6 | (static_cast<unsigned char>(utf8[k]) & 0x3F);
    return cp;
}

// The code point of a well-formed UTF-8 character of n bytes at p; kNone when it is not one.
uint32_t decodeUtf8(const unsigned char* p, size_t n) {
    static constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (n < 2 || n > 4) return kNone;
    uint32_t cp = n == 2 ? p[0] & 0x1F : n == 3 ? p[0] & 0x0F : p[0] & 0x07;
    for (size_t k = 1; k < n; ++k) {
        if ((p[k] & 0xC0) != 0x80) return kNone;
        cp = cp << 6 | (p[k] & 0x3F);
    }
    return cp < kLeast[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) ? kNone : cp;
}
}  // namespace

const CodePageTables& CodePageTables::of(int codePage) {
    if (codePage == 932) {
        static const CodePageTables japanese(932);
        return japanese;
    }
    static const CodePageTables western(1252);
    return western;
}

CodePageTables::CodePageTables(int codePage)
    : doubleByte_(codePage == 932), single_(256, kNone), back_(0x10000, 0) {
    CodePageConverter conv(codePage);
    std::string out;
    for (unsigned b = 0; b < 256; ++b) {
        if (doubleByte_ && isSjisLead(static_cast<unsigned char>(b))) {
            single_[b] = kLead;
            continue;
        }
        out.clear();
        const char byte = static_cast<char>(b);
        if (conv.toUtf8(std::string_view(&byte, 1), out) == 0) single_[b] = onlyCodePoint(out);
    }
    if (doubleByte_) {
        pair_.assign(0x10000, kNone);
        for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
            if (!isSjisLead(static_cast<unsigned char>(lead))) continue;
            for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
                if (!isTrail(static_cast<unsigned char>(trail))) continue;
                const char bytes[] = {static_cast<char>(lead), static_cast<char>(trail)};
                out.clear();
                if (conv.toUtf8(std::string_view(bytes, 2), out) == 0) pair_[lead << 8 | trail] = onlyCodePoint(out);
            }
        }
    }
    // Every character of the Basic Multilingual Plane asked the other way, so
    // that where two codes decode to one character the one iconv writes is kept.
    std::string utf8;
    for (uint32_t cp = 0; cp < 0x10000; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        utf8.clear();
        appendCodePoint(cp, utf8);
        out.clear();
        if (conv.fromUtf8(utf8, out) != 0) continue;
        if (out.size() == 1) back_[cp] = uint16_t(kSingle | static_cast<unsigned char>(out[0]));
        else if (out.size() == 2)
            back_[cp] = uint16_t(static_cast<unsigned char>(out[0]) << 8 | static_cast<unsigned char>(out[1]));
    }
    for (unsigned b = 0; b < 0x80; ++b) {
        if (single_[b] == b && back_[b] != (kSingle | b)) asciiRoundTrips_ = false;
        if (single_[b] != b) asciiDecodesAsItself_ = false;
        if (back_[b] != (kSingle | b)) asciiEncodesAsItself_ = false;
    }
    singleUtf8_.resize(256);
    for (unsigned b = 0; b < 256; ++b)
        singleUtf8_[b] = single_[b] == kLead ? kPackedLead : packedUtf8(single_[b], kSingle | b);
    if (doubleByte_) {
        pairUtf8_.resize(0x10000);
        pairComesBack_.resize(0x10000);
        for (uint32_t code = 0; code < 0x10000; ++code) {
            pairUtf8_[code] = packedUtf8(pair_[code], code);
            pairComesBack_[code] = isTrail(static_cast<unsigned char>(code & 0xFF)) &&
                                   !(pairUtf8_[code] & (kPackedLead | kPackedIrreversible));
        }
    }
    highStep_.resize(256);
    for (unsigned b = 0x80; b < 256; ++b)
        highStep_[b] = singleUtf8_[b] & kPackedLead ? 2 : singleUtf8_[b] & kPackedIrreversible ? 0 : 1;
}

uint32_t CodePageTables::packedUtf8(uint32_t cp, uint32_t code) const {
    if (cp == kNone) return kPackedUnknown;
    if (cp >= 0x10000) return kPackedBeyondBmp | kPackedIrreversible;
    char bytes[4];
    const auto n = uint32_t(putCodePoint(cp, bytes) - bytes);
    uint32_t packed = n << 24;
    for (uint32_t k = 0; k < n; ++k) packed |= uint32_t(static_cast<unsigned char>(bytes[k])) << (8 * k);
    return back_[cp] == code ? packed : packed | kPackedIrreversible;
}


void CodePageTables::appendCodePoint(uint32_t cp, std::string& out) const {
    char bytes[4];
    out.append(bytes, size_t(putCodePoint(cp, bytes) - bytes));
}

bool CodePageTables::toUtf8(std::string_view in, std::string& out, bool crMended) const {
    const auto* p = reinterpret_cast<const unsigned char*>(in.data());
    const size_t n = in.size();
    bool reversible = true;
    // Each block is converted into room on the stack and appended from there:
    // the string never has room made (and cleared) that is then given back.
    // A pair may run one byte past the block, and the last character written
    // may leave a spare byte: room for both.
    char scratch[(kBlockBytes + 2) * 4 + 16];
    for (size_t i = 0; i < n;) {
        const size_t blockEnd = std::min(n, i + kBlockBytes);
        char* w = scratch;
        while (i < blockEnd) {
            // Runs of ASCII go across as they are.
            const size_t run = copySameAscii(p + i, blockEnd - i, crMended, asciiDecodesAsItself_, w,
                                             [this](unsigned char c) { return single_[c] == c; });
            if (run > 0) {
                w += run;
                i += run;
                reversible = reversible && asciiRoundTrips_;
                if (i >= blockEnd) break;
            }
            // Runs of pairs that come back as themselves (Japanese text) in a tight loop.
            const size_t pairsFrom = i;
            while (i + 1 < blockEnd && singleUtf8_[p[i]] & kPackedLead && isTrail(p[i + 1])) {
                const uint32_t pair = pairUtf8_[uint32_t(p[i]) << 8 | p[i + 1]];
                if (pair & (kPackedIrreversible | kPackedBeyondBmp)) break;
                std::memcpy(w, &pair, 4);
                w += pair >> 24 & 3;
                i += 2;
            }
            if (i != pairsFrom) continue;
            uint32_t packed = singleUtf8_[p[i]];
            size_t len = 1;
            if (packed & kPackedLead) {
                // A lead byte with a trail decodes as a pair (or "?" for both); without one it is "?" alone.
                if (i + 1 < n && isTrail(p[i + 1])) {
                    packed = pairUtf8_[uint32_t(p[i]) << 8 | p[i + 1]];
                    len = 2;
                } else {
                    packed = kPackedUnknown;
                }
            } else if (crMended && p[i] == '\r') {
                packed |= kPackedIrreversible;  // read back as a line end
            }
            if (packed & kPackedIrreversible) reversible = false;
            if (packed & kPackedBeyondBmp) {
                w = putCodePoint(len == 2 ? pair_[uint32_t(p[i]) << 8 | p[i + 1]] : single_[p[i]], w);
            } else {
                // All four bytes at once; only the count of them stays.
                std::memcpy(w, &packed, 4);
                w += packed >> 24 & 3;
            }
            i += len;
        }
        out.append(scratch, size_t(w - scratch));
    }
    return reversible;
}

bool CodePageTables::roundTrips(std::string_view in, bool crMended) const {
    if (!asciiDecodesAsItself_ || !asciiRoundTrips_) {
        // Tables where ASCII does not simply go across are read the long way.
        std::string ignored;
        return toUtf8(in, ignored, crMended);
    }
    const auto* p = reinterpret_cast<const unsigned char*>(in.data());
    const size_t n = in.size();
    for (size_t i = asciiRun<false>(p, n, crMended); i < n; i += asciiRun<false>(p + i, n - i, crMended)) {
        if (p[i] == '\r') return false;  // read back as a line end (only CR ends a run early)
        // Bytes from 0x80 on (pairs of Japanese text, or single bytes) in a tight loop.
        // Branches, not a step read from the table: the next place is then
        // guessed rather than waited for.
        while (i < n && p[i] >= 0x80) {
            const uint8_t step = highStep_[p[i]];
            if (step == 2) {
                if (i + 1 >= n || !pairComesBack_[uint32_t(p[i]) << 8 | p[i + 1]]) return false;
                i += 2;
            } else {
                if (step == 0) return false;
                ++i;
            }
        }
    }
    return true;
}

size_t CodePageTables::fromUtf8(std::string_view in, std::string& out, bool mendLineEnds) const {
    const auto* p = reinterpret_cast<const unsigned char*>(in.data());
    const size_t n = in.size();
    size_t dropped = 0;
    // At most two bytes a byte, into room on the stack; a character may run past the block.
    char scratch[kBlockBytes * 2 + 32];
    for (size_t i = 0; i < n;) {
        const size_t blockEnd = std::min(n, i + kBlockBytes);
        char* w = scratch;
        while (i < blockEnd) {
            const size_t run = copySameAscii(p + i, blockEnd - i, mendLineEnds, asciiEncodesAsItself_, w,
                                             [this](unsigned char c) { return back_[c] == (kSingle | c); });
            if (run > 0) {
                w += run;
                i += run;
                if (i >= blockEnd) break;
            }
            if (mendLineEnds && p[i] == '\r') {
                *w++ = '\n';
                i += i + 1 < n && p[i + 1] == '\n' ? 2 : 1;
                continue;
            }
            // Runs of three-byte characters with double-byte codes (Japanese text) in a tight loop.
            const size_t triplesFrom = i;
            while (i + 2 < blockEnd && (p[i] & 0xF0) == 0xE0 && ((p[i + 1] ^ 0x80) | (p[i + 2] ^ 0x80)) < 0x40) {
                const uint32_t cp3 = uint32_t(p[i] & 0x0F) << 12 | uint32_t(p[i + 1] & 0x3F) << 6 | (p[i + 2] & 0x3F);
                const uint32_t code3 = cp3 >= 0x800 ? back_[cp3] : 0;  // surrogates have no code
                if (code3 < 0x200) break;  // none, or a single byte: the way below
                w[0] = static_cast<char>(code3 >> 8);
                w[1] = static_cast<char>(code3 & 0xFF);
                w += 2;
                i += 3;
            }
            if (i != triplesFrom) continue;
            // Two- and three-byte characters (all of Japanese) decode on the spot;
            // anything else the long way.
            size_t len;
            uint32_t cp;
            if (p[i] >= 0xE0 && p[i] <= 0xEF && i + 2 < n && ((p[i + 1] ^ 0x80) | (p[i + 2] ^ 0x80)) < 0x40) {
                len = 3;
                cp = uint32_t(p[i] & 0x0F) << 12 | uint32_t(p[i + 1] & 0x3F) << 6 | (p[i + 2] & 0x3F);
                if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kNone;
            } else if (p[i] >= 0xC0 && p[i] <= 0xDF && i + 1 < n && isUtf8Continuation(p[i + 1])) {
                len = 2;
                cp = uint32_t(p[i] & 0x1F) << 6 | (p[i + 1] & 0x3F);
                if (cp < 0x80) cp = kNone;
            } else {
                len = std::max<size_t>(1, charLength(in, i, MemoryForm::Utf8));
                cp = p[i] < 0x80 ? p[i] : decodeUtf8(p + i, std::min(len, n - i));
            }
            const uint32_t code = cp < 0x10000 ? back_[cp] : 0;
            if (code == 0) {
                ++dropped;
            } else if (code & kSingle && code < 0x200) {
                *w++ = static_cast<char>(code & 0xFF);
            } else {
                *w++ = static_cast<char>(code >> 8);
                *w++ = static_cast<char>(code & 0xFF);
            }
            i += len;
        }
        out.append(scratch, size_t(w - scratch));
    }
    return dropped;
}

}  // namespace tirn::editing
