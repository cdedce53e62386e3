// The composed text's styles and its splice into the caret line.
#include "core/view/preedit.h"

#include <algorithm>

#include "core/view/code_convert.h"

namespace tirn::view {
namespace {

// Stand-ins: a letter for a one-column character, a plain kanji (or two letters
// where the form has no two-column character) for a two-column one.
constexpr std::string_view kNarrowStandIn = "x";
std::string_view wideStandIn(TextForm form) {
    switch (form) {
    case TextForm::ShiftJis: return "\x88\x9F";        // 亜
    case TextForm::Utf8: return "\xE4\xB8\x80";        // 一
    case TextForm::SingleByte: break;
    }
    return "xx";
}

size_t utf8Length(std::string_view s, size_t pos) {
    const auto b = static_cast<unsigned char>(s[pos]);
    const size_t n = b < 0xC0 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    size_t len = 1;
    while (len < n && pos + len < s.size() && (static_cast<unsigned char>(s[pos + len]) & 0xC0) == 0x80) ++len;
    return len;
}

uint32_t codePoint(std::string_view ch) {
    const auto b = static_cast<unsigned char>(ch[0]);
    if (ch.size() == 1) return b;
    uint32_t v = b & (0x7F >> ch.size());
    for (size_t i = 1; i < ch.size(); ++i) v = (v << 6) | (static_cast<unsigned char>(ch[i]) & 0x3F);
    return v;
}

// Columns a composed character will take once committed: as the document
// counts them (every multi-byte character of UTF-8 text takes two; in
// Shift_JIS the double-byte ones), and for characters the code page cannot
// hold, two for the wide scripts from Hangul Jamo on.
int widthOf(std::string_view ch, TextForm form) {
    if (form == TextForm::Utf8) return ch.size() > 1 ? 2 : 1;
    if (ch.size() == 1) return 1;
    if (form == TextForm::ShiftJis) {
        const std::string sjis = convertCodes(ch, "UTF-8", "CP932");
        if (!sjis.empty()) return sjis.size() == 2 ? 2 : 1;
    }
    return codePoint(ch) >= 0x1100 ? 2 : 1;
}

}  // namespace

// Formats that overlap add up, as Qt's text layout merges them.
uint8_t Preedit::styleAt(size_t pos) const {
    bool covered = false;
    uint8_t style = PreeditPlain;
    for (const PreeditSpan& s : spans) {
        if (pos < s.from || pos >= s.to) continue;
        covered = true;
        style |= s.style;
    }
    return covered ? style : uint8_t(PreeditUnderline);
}

const PreeditSplice::Char* PreeditSplice::charAt(size_t composedPos) const {
    for (const Char& c : chars)
        if (c.composedPos == composedPos) return &c;
    return nullptr;
}

size_t PreeditSplice::composedOffsetOf(size_t textPos) const {
    for (const Char& c : chars)
        if (c.textPos >= textPos) return c.composedPos;
    return at + length;
}

std::vector<uint8_t> preeditWidths(const Preedit& p, TextForm form) {
    std::vector<uint8_t> widths;
    for (size_t i = 0; i < p.text.size();) {
        const size_t n = utf8Length(p.text, i);
        widths.push_back(static_cast<uint8_t>(widthOf(std::string_view(p.text).substr(i, n), form)));
        i += n;
    }
    return widths;
}

PreeditSplice splicePreedit(std::string_view line, size_t at, size_t padding, const Preedit& p,
                            const std::vector<uint8_t>& widths, TextForm form) {
    PreeditSplice s;
    s.at = std::min(at, line.size());
    s.padding = padding;
    std::string standIns(padding, ' ');
    for (size_t i = 0; i < p.text.size();) {
        const size_t n = utf8Length(p.text, i);
        PreeditSplice::Char c;
        c.width = s.chars.size() < widths.size() ? widths[s.chars.size()] : 1;
        const std::string_view standIn = c.width == 2 ? wideStandIn(form) : kNarrowStandIn;
        c.composedPos = s.at + standIns.size();
        c.standInLength = static_cast<uint8_t>(standIn.size());
        c.textPos = i;
        c.textLength = n;
        s.chars.push_back(c);
        standIns += standIn;
        i += n;
    }
    s.length = standIns.size();
    s.composed.reserve(line.size() + s.length);
    s.composed.append(line.substr(0, s.at)).append(standIns).append(line.substr(s.at));
    return s;
}

}  // namespace tirn::view
