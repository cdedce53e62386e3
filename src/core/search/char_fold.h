// Characters as codes for searching: decoding a memory form into codes (a
// byte, lead * 256 + trail, or a UTF-8 code point), encoding them back, and
// the case and width folding that both the pattern and the text go through.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/document/char_step.h"

namespace tirn::search {

// Codes that are no character: the end of the text (no set holds it), and a
// half-width voicing mark that ignore-width folding skips.
inline constexpr uint32_t kEndOfText = 0xFFFFFFFFu;
inline constexpr uint32_t kSkipped = 0xFFFFFFFEu;

struct DecodedChar {
    uint32_t code;
    uint32_t length;  // bytes
};

// The character at p (p < end) by the same lead-byte rule as charLength: a
// lead byte without its trail bytes is a character of its own.
inline DecodedChar decodeChar(const unsigned char* p, const unsigned char* end, MemoryForm form) {
    const unsigned c = *p;
    if (c < 0x80 || form == MemoryForm::SingleByte) return {c, 1};
    if (form == MemoryForm::ShiftJis) {
        if (isSjisLead(static_cast<unsigned char>(c)) && p + 1 < end && isSjisTrail(p[1])) return {c << 8 | p[1], 2};
        return {c, 1};
    }
    const uint32_t n = c >= 0xF0 && c <= 0xF7 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (n == 1 || end - p < ptrdiff_t(n)) return {c, 1};
    uint32_t code = c & (0x7F >> n);
    for (uint32_t i = 1; i < n; ++i) {
        if (!isUtf8Continuation(p[i])) return {c, 1};
        code = code << 6 | (p[i] & 0x3F);
    }
    return {code, n};
}

// Appends the bytes of a code in a memory form.
void appendCode(std::string& out, uint32_t code, MemoryForm form);

// Case folding (ASCII letters to upper case) and width folding (full-width
// ASCII, the ideographic space and katakana to their single-byte forms, the
// voicing marks dropped), as the options ask.
class CharFolder {
public:
    CharFolder(MemoryForm form, bool ignoreCase, bool ignoreWidth);

    MemoryForm form() const { return form_; }
    bool identity() const { return !ignoreCase_ && !ignoreWidth_; }
    // The folded code, or kSkipped for a voicing mark under width folding.
    uint32_t fold(uint32_t code) const {
        if (code < 256) return small_[code];
        return ignoreWidth_ ? foldWide(code) : code;
    }
    // Folding of single bytes alone (ASCII case), for byte-wise prefilters.
    const unsigned char* byteMap() const { return bytes_; }

private:
    uint32_t foldWide(uint32_t code) const;

    MemoryForm form_;
    bool ignoreCase_, ignoreWidth_;
    uint32_t small_[256];
    unsigned char bytes_[256];
};

// Whether a code is an ASCII letter or digit (the whole-word test).
inline bool isWordByte(uint32_t code) {
    return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
}

}  // namespace tirn::search
