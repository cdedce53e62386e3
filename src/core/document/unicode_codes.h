// UTF-16 and UTF-8 conversions of the Unicode codes, and the tests that decide
// whether a file read as the code page is really UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tirn {

// UTF-16 units to UTF-8. A surrogate pair becomes one four-byte sequence; a lone
// surrogate becomes its own three-byte sequence, which utf8ToUtf16 turns back
// into the same unit, so nothing read from UTF-16 is lost on the way back.
void utf16ToUtf8(const char16_t* units, size_t count, std::string& out);

// UTF-8 to UTF-16 units. Sequences of up to six bytes are decoded; values past
// U+FFFF become surrogate pairs and values of 0x1F0000 or more U+FFFD. A stray
// continuation byte, 0xFE and 0xFF are dropped. A sequence cut short by a byte
// that does not continue it becomes U+FFFD and that byte is read again.
void utf8ToUtf16(std::string_view in, std::u16string& out);

// The line test of UTF-8 detection: a line with bytes of 0x80 or more whose
// two- and three-byte sequences are whole; a stray byte or a longer lead ends
// the test, which passes only when two three-byte sequences came before it.
bool utf8LineTest(std::string_view line);

// Whether every byte belongs to a well-formed UTF-8 sequence (four-byte ones
// included); a file is taken as UTF-8 only when all its lines are.
bool isValidUtf8(std::string_view text);

}  // namespace tirn
