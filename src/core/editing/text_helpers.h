// Small pure helpers of the editing commands: columns, white space, the escape
// decoding of WordPaste, the time-stamp text and the slow-scroll speed keys.
#pragma once

#include <cstddef>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "core/document/char_step.h"

namespace tirn::editing {

// Whether a line's last byte is a Shift_JIS lead byte standing alone (a line
// end after it would be taken as its trail byte). Walks back only when the
// last byte could be a lead byte.
bool endsInLoneLead(std::string_view line, MemoryForm form);

// What decides whether a text fits the line limit where it goes: the lengths
// of its first and last line (one and the same without a line end), and
// whether every line between them is within the limit.
struct LineShape {
    size_t lines = 0;
    size_t first = 0;
    size_t last = 0;
    bool innerWithin = true;
    // Adds the text's next line (the one after its last line end included).
    void add(size_t length);
    // Whether every line fits with `head` bytes before the text on its first
    // line and `tail` bytes after it on its last.
    bool fits(size_t head, size_t tail) const;
    // The shape of a whole text, found without a walk over every line.
    static LineShape of(std::string_view text);
};

// The column after the text before `offset` of a line: one per single byte,
// two per multi-byte character, tabs to the next multiple of tabWidth.
int columnAt(std::string_view line, size_t offset, MemoryForm form, int tabWidth);
// The offset of the last character start whose column is not above `column`:
// a double-byte character or a tab straddling it is not entered; the line's
// end stops the walk.
size_t offsetAtColumn(std::string_view line, int column, MemoryForm form, int tabWidth);

// Space, tab, or the ideographic space, at pos; its length in bytes, 0 when none.
size_t whitespaceAt(std::string_view text, size_t pos, MemoryForm form);
// The ideographic space in a memory form ("" in a single-byte code page).
std::string_view ideographicSpace(MemoryForm form);

// Decodes the escapes of a find string for insertion: \a \b \e \f \n \r \t \v,
// \xHH, \0 (ends the text), any other escaped character in lower case.
std::string decodeWordPaste(std::string_view text, MemoryForm form);

// "%Y/%m/%d(%a) %H:%M:%S" (year first on Japanese systems) or
// "%m/%d/%Y(%a) %H:%M:%S", always with C-locale day names.
std::string formatTimeStamp(std::time_t when, bool yearFirst);

// A key typed while slow scrolling: the new interval in ms, or none when the
// key stops the scroll.
std::optional<int> slowScrollInterval(int key, int currentMs);

}  // namespace tirn::editing
