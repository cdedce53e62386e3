// The view's character stepping: which bytes form one character and whether it
// takes two columns, on top of the document's lead-byte rule.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/document/char_step.h"

namespace tirn::view {

using TextForm = MemoryForm;

struct CharUnit {
    uint8_t length = 1;   // bytes of the character
    bool wide = false;    // takes two columns (a double-byte or multi-byte character)
};

// The character starting at pos; a lead byte without a real continuation is a
// single byte of one column, so a broken pair never swallows the line end.
inline CharUnit charAt(TextForm form, std::string_view text, size_t pos) {
    if (pos >= text.size() || static_cast<uint8_t>(text[pos]) < 0x80) return {};
    const size_t n = charLength(text, pos, form);
    return {static_cast<uint8_t>(n ? n : 1), n > 1};
}

// Packs a character's bytes into one number for set lookups (at most 4 bytes).
inline uint32_t packChar(std::string_view text, size_t pos, size_t length) {
    uint32_t v = 0;
    for (size_t i = 0; i < length && i < 4 && pos + i < text.size(); ++i)
        v = (v << 8) | static_cast<uint8_t>(text[pos + i]);
    return v;
}

// The start of the character before pos, walking from lineStart.
size_t prevCharStart(TextForm form, std::string_view text, size_t lineStart, size_t pos);

// Moves pos back to the start of the character that contains it.
size_t snapToCharStart(TextForm form, std::string_view text, size_t pos);

// The next tab stop after column col.
inline int nextTabStop(int col, int tabWidth) {
    return tabWidth > 0 ? col + (tabWidth - col % tabWidth) : col + 1;
}

}  // namespace tirn::view
