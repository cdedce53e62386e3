// Word classes by code page 932 code ranges.
#include "core/view/word_class.h"

#include <iconv.h>

namespace tirn::view {

// The converter is opened only for UTF-8 text, because Shift JIS bytes already are the code. If
// iconv_open fails, handle_ stays null and codeOf gives 0 for every wide character.
Cp932Codes::Cp932Codes(TextForm form) : form_(form) {
    if (form == TextForm::Utf8) {
        iconv_t cd = iconv_open("CP932", "UTF-8");
        if (cd != reinterpret_cast<iconv_t>(-1)) handle_ = cd;
    }
}

Cp932Codes::~Cp932Codes() {
    if (handle_) iconv_close(static_cast<iconv_t>(handle_));
}

uint16_t Cp932Codes::codeOf(std::string_view text, size_t pos, const CharUnit& u) {
    if (!u.wide) return 0;
    if (form_ == TextForm::ShiftJis)
        return static_cast<uint16_t>((uint8_t(text[pos]) << 8) | uint8_t(text[pos + 1]));
    if (!handle_) return 0;
    auto cd = static_cast<iconv_t>(handle_);
    // Resets the conversion state before each character, so a failed earlier conversion does not
    // carry over.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char out[8];
    char* in = const_cast<char*>(text.data() + pos);
    size_t inLeft = u.length, outLeft = sizeof out;
    char* dst = out;
    // Only an exactly two-byte result counts as a code. A failed conversion or a result of any
    // other length gives 0.
    if (iconv(cd, &in, &inLeft, &dst, &outLeft) == static_cast<size_t>(-1) || dst - out != 2) return 0;
    return static_cast<uint16_t>((uint8_t(out[0]) << 8) | uint8_t(out[1]));
}

bool isWordDelimiter(std::string_view text, size_t pos, const CharUnit& u, uint16_t code, const BreakRules& r) {
    if (!u.wide) {
        const auto b = static_cast<uint8_t>(text[pos]);
        return b <= 0x20 || r.ankDelimiter.hasByte(b);
    }
    return code == 0x8140 || r.dbcsDelimiter.has(text, pos, u);
}

// Narrow bytes give 2 for delimiters, 0 for printable ASCII and 3 above 0x7E. Wide characters give
// 8 for delimiters, a range's class, or 9 otherwise. A code of 0 falls through to 9 unless the
// delimiter set holds it.
int wordClass(std::string_view text, size_t pos, const CharUnit& u, uint16_t code, const BreakRules& r) {
    if (!u.wide) {
        const auto b = static_cast<uint8_t>(text[pos]);
        if (b <= 0x20 || r.ankDelimiter.hasByte(b)) return 2;
        return b <= 0x7E ? 0 : 3;
    }
    if (code == 0x8140 || r.dbcsDelimiter.has(text, pos, u)) return 8;
    struct Range { uint16_t from, to; int cls; };
    // Ranges are tried in order and the first match wins. The lone 0x815B shares class 4 with the
    // range from 0x8340.
    static constexpr Range kRanges[] = {
        {0x824F, 0x829A, 6}, {0x829F, 0x833F, 5}, {0x8340, 0x8396, 4}, {0x815B, 0x815B, 4},
        {0x8152, 0x815A, 7}, {0x889F, 0xFFFF, 7},
    };
    for (const Range& rg : kRanges)
        if (code >= rg.from && code <= rg.to) return rg.cls;
    return 9;
}

}  // namespace tirn::view
