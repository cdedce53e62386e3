// UTF-16 / UTF-8 conversion and UTF-8 detection tests.
#include "core/document/unicode_codes.h"

#include <cstdint>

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

bool isValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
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

}  // namespace tirn
