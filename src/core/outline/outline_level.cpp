// Outline levels: indentation columns, then one level per number or letter
// followed by a full stop, counting full-width forms as their narrow ones.
#include "core/outline/outline_level.h"

#include <algorithm>

namespace tirn::outline {

namespace {

// One character of the line as the prefix rules see it: its narrow form
// ('\0' for anything without one) and its length in bytes.
struct Narrow {
    char c = '\0';
    size_t length = 0;
    bool sectionSign = false;
};

// Shift_JIS double-byte forms that have a narrow equivalent.
Narrow narrowShiftJis(unsigned char lead, unsigned char trail) {
    if (lead == 0x82 && trail >= 0x4F && trail <= 0x58) return {char('0' + (trail - 0x4F)), 2};
    if (lead == 0x82 && trail >= 0x60 && trail <= 0x79) return {char('A' + (trail - 0x60)), 2};
    if (lead == 0x82 && trail >= 0x81 && trail <= 0x9A) return {char('a' + (trail - 0x81)), 2};
    if (lead == 0x81 && trail == 0x44) return {'.', 2};   // full-width full stop
    if (lead == 0x81 && trail == 0x40) return {' ', 2};   // ideographic space
    if (lead == 0x81 && trail == 0x98) return {'\0', 2, true};
    return {'\0', 2};
}

// UTF-8: the full-width block U+FF01..U+FF5E, the ideographic space and "§".
Narrow narrowUtf8(std::string_view s, size_t pos, size_t length) {
    const auto b = [&](size_t i) { return unsigned(static_cast<unsigned char>(s[pos + i])); };
    if (length == 2 && b(0) == 0xC2 && b(1) == 0xA7) return {'\0', 2, true};
    if (length != 3) return {'\0', length};
    const unsigned cp = (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
    if (cp >= 0xFF01 && cp <= 0xFF5E) return {char(cp - 0xFEE0), 3};
    if (cp == 0x3000) return {' ', 3};
    return {'\0', 3};
}

Narrow narrowAt(std::string_view s, size_t pos, MemoryForm form) {
    if (pos >= s.size()) return {};
    const size_t length = charLength(s, pos, form);
    const auto lead = static_cast<unsigned char>(s[pos]);
    if (length == 1) return {lead < 0x80 || form == MemoryForm::SingleByte ? char(lead) : '\0', 1};
    if (form == MemoryForm::ShiftJis) return narrowShiftJis(lead, static_cast<unsigned char>(s[pos + 1]));
    return narrowUtf8(s, pos, length);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

int outlineLevel(std::string_view s, int tabWidth, MemoryForm form, bool japaneseCodePage) {
    tabWidth = std::max(1, tabWidth);
    int level = 0;
    size_t pos = 0;
    for (; pos < s.size() && (s[pos] == ' ' || s[pos] == '\t'); ++pos)
        level += s[pos] == ' ' ? 1 : tabWidth - level % tabWidth;
    int numbered = 0;   // tokens followed by a full stop so far
    for (;;) {
        Narrow n = narrowAt(s, pos, form);
        while (japaneseCodePage && n.sectionSign) {
            pos += n.length;
            n = narrowAt(s, pos, form);
        }
        if (isDigit(n.c)) {
            while (isDigit(n.c)) {
                pos += n.length;
                n = narrowAt(s, pos, form);
            }
        } else if (isLetter(n.c)) {
            pos += n.length;
            n = narrowAt(s, pos, form);
        } else {
            return level;
        }
        if (n.c != '.') return numbered && (n.c == ' ' || n.c == '\t') ? level + 1 : level;
        ++level, ++numbered;
        pos += n.length;
        if (pos >= s.size()) return level;
    }
}

}  // namespace tirn::outline
