// Line conversions between Shift_JIS (how EUC and JIS files are held in
// memory) and EUC-JP or ISO-2022-JP, and the half-width katakana table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tirn {

// Each decoder appends to `out` and returns 1 when it converted something of its
// code, 0 when the line held nothing of it, -1 when the line is not valid in it
// (then `out` is to be ignored).

// EUC-JP to Shift_JIS. A JIS X 0212 character (0x8F and two bytes) has no
// Shift_JIS form: it becomes the full-width "？" and *lostCharacters is set.
int eucToSjis(std::string_view line, std::string& out, bool* lostCharacters = nullptr);

// Whether every byte of 0x80 or more lies in 0xA1-0xDF: such a line reads as
// EUC-JP and as Shift_JIS half-width katakana alike.
bool mayBeShiftJisKana(std::string_view line);

// ISO-2022-JP to Shift_JIS; the line starts in ASCII mode, and one that ends in
// kanji mode is invalid.
int jisToSjis(std::string_view line, std::string& out);

// Shift_JIS to EUC-JP; -1 on a byte or pair EUC cannot hold.
int sjisToEuc(std::string_view line, std::string& out);

// Shift_JIS to ISO-2022-JP; half-width katakana become full-width. Always succeeds.
void sjisToJis(std::string_view line, std::string& out);

// The JIS X 0208 row/cell pair of a Shift_JIS pair, and the reverse, by the
// standard arithmetic (no range checks).
void sjisPairToJis(unsigned lead, unsigned trail, unsigned& j1, unsigned& j2);
void jisPairToSjis(unsigned j1, unsigned j2, unsigned& lead, unsigned& trail);

// The katakana table: a half-width key of two bytes (a kana and a space, or a
// kana and its voicing mark) to the Shift_JIS code of its full-width form, and back.
// 0 / empty when there is none.
uint16_t halfToFullKana(unsigned char first, unsigned char second);
std::string fullToHalfKana(uint16_t sjis);

}  // namespace tirn
