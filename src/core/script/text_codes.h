// Character-level helpers for script texts in the system code page: the
// lead-byte rule, Shift_JIS/JIS/EUC code arithmetic, width conversion, and
// decoding for comparisons. Kept behind these functions so the file layer's
// conversions can take over later.
#pragma once

#include <string>
#include <string_view>

namespace tirn::script {

bool isLeadByte(unsigned char c, int codePage);
// Bytes of the character starting at `i` (1 or 2; 1 for a lead byte at the end).
size_t charLength(std::string_view s, size_t i, int codePage);

int sjisToJis(int code);
int jisToSjis(int code);

// Half-width to full-width and back (Shift_JIS only; other code pages are unchanged).
std::string hanToZen(std::string_view s, int codePage);
std::string zenToHan(std::string_view s, int codePage);

// The text decoded to UTF-8; bytes that do not decode are kept as they are.
std::string toUtf8(std::string_view s, int codePage);

}  // namespace tirn::script
