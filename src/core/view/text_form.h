// How the bytes of a line divide into characters and columns in each memory
// form: the code page 932 lead-byte rule, single-byte code pages and UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tirn::view {

// The form text is held in: the system code page (932 or a single-byte page)
// or UTF-8 for documents read from a Unicode code.
enum class TextForm : uint8_t { Cp932, SingleByte, Utf8 };

struct CharUnit {
    uint8_t length = 1;   // bytes of the character
    bool wide = false;    // takes two columns (a double-byte or multi-byte character)
};

// The character starting at pos. A lead byte whose continuation is missing, "\n"
// or 0 is a single byte of one column, so a broken pair never swallows the line end.
CharUnit charAt(TextForm form, std::string_view text, size_t pos);

// Packs a character's bytes into one number for set lookups (at most 4 bytes).
uint32_t packChar(std::string_view text, size_t pos, size_t length);

// The starts of every character from `from` up to `to` (exclusive), in order.
// Code page 932 cannot be read backwards, so stepping back walks forwards.
void charStarts(TextForm form, std::string_view text, size_t from, size_t to,
                std::vector<size_t>& out);

// The start of the character before pos, walking from lineStart.
size_t prevCharStart(TextForm form, std::string_view text, size_t lineStart, size_t pos);

// Moves pos back to the start of the character that contains it.
size_t snapToCharStart(TextForm form, std::string_view text, size_t pos);

// The next tab stop after column col.
inline int nextTabStop(int col, int tabWidth) {
    return tabWidth > 0 ? col + (tabWidth - col % tabWidth) : col + 1;
}

}  // namespace tirn::view
