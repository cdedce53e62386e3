// The composed text's styles and its splice into the caret line.
#include "core/view/preedit.h"

#include <algorithm>

#include "core/view/code_convert.h"

namespace tirn::view {
namespace {

// Stand-ins for characters the memory form cannot hold: a letter for a
// one-column character, a plain kanji (or two letters where the form has no
// two-column character) for a two-column one.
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

// What stands for a composed character in the line: the character itself in
// the document's memory form where the form holds it as one printable
// character, so that it wraps as it will once committed; otherwise a neutral
// stand-in of the columns it would take (two for the wide scripts from Hangul
// Jamo on).
std::string standInFor(std::string_view ch, TextForm form) {
    if (form == TextForm::Utf8) return std::string(static_cast<unsigned char>(ch[0]) < 0x20 ? kNarrowStandIn : ch);
    const std::string bytes = convertCodes(ch, "UTF-8", form == TextForm::ShiftJis ? "CP932" : "CP1252");
    const bool one = bytes.size() == 1 && static_cast<unsigned char>(bytes[0]) >= 0x20;
    const bool pair = form == TextForm::ShiftJis && bytes.size() == 2 && charLength(bytes, 0, form) == 2;
    if (one || pair) return bytes;
    return std::string(ch.size() > 1 && codePoint(ch) >= 0x1100 ? wideStandIn(form) : kNarrowStandIn);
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

std::vector<std::string> preeditStandIns(const Preedit& p, TextForm form) {
    std::vector<std::string> standIns;
    for (size_t i = 0; i < p.text.size();) {
        const size_t n = utf8Length(p.text, i);
        standIns.push_back(standInFor(std::string_view(p.text).substr(i, n), form));
        i += n;
    }
    return standIns;
}

PreeditSplice splicePreedit(std::string_view line, size_t at, size_t padding, const Preedit& p,
                            const std::vector<std::string>& standIns, TextForm form) {
    PreeditSplice s;
    s.at = std::min(at, line.size());
    s.padding = padding;
    std::string spliced(padding, ' ');
    for (size_t i = 0; i < p.text.size();) {
        const size_t n = utf8Length(p.text, i);
        const size_t k = s.chars.size();
        const std::string standIn = k < standIns.size() ? standIns[k] : std::string(kNarrowStandIn);
        PreeditSplice::Char c;
        // Letters stand for a two-column character only in single-byte text.
        c.width = uint8_t(form == TextForm::SingleByte ? standIn.size() : charAt(form, standIn, 0).wide ? 2 : 1);
        c.composedPos = s.at + spliced.size();
        c.standInLength = static_cast<uint8_t>(standIn.size());
        c.textPos = i;
        c.textLength = n;
        s.chars.push_back(c);
        spliced += standIn;
        i += n;
    }
    s.length = spliced.size();
    s.composed.reserve(line.size() + s.length);
    s.composed.append(line.substr(0, s.at)).append(spliced).append(line.substr(s.at));
    return s;
}

}  // namespace tirn::view
