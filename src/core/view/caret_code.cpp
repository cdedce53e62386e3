/*
 * Builds the status bar's caret-code text, in one of three renderings. A UTF-8 document shows its
 * raw bytes. A Unicode-family document, or any text held in UTF-8 memory form, shows UTF-16 units.
 * Everything else shows a four-digit hex code: the Shift_JIS pair or single byte mapped into the
 * document's own code (Ansi, EUC or JIS). An empty character or a newline means the caret is at
 * the line end. That shows "[EOF]" on the last line, and otherwise the code of the line end that
 * savedLineEnd() picked for the caller to pass in as q.lineEnd.
 */
#include "core/view/caret_code.h"

#include <algorithm>
#include <cstdio>

#include "core/platform/character_code.h"
#include "core/document/japanese_codes.h"
#include "core/document/line.h"
#include "core/document/unicode_codes.h"

namespace tirn::view {

namespace {

constexpr const char* kEof = "  [EOF]";

// "  %04X" with a leading "00" of the four digits shown as blanks.
std::string codeText(unsigned code) {
    char buf[16];
    // Masking to 16 bits keeps the number to four digits, so the text always fits the buffer.
    std::snprintf(buf, sizeof buf, "  %04X", code & 0xFFFF);
    std::string s(buf);
    // Only the first two of the four digits are tested: 0x41 gives "  0041" and becomes "    41",
    // while 0x82A0 stays "  82A0".
    if (s.compare(2, 2, "00") == 0) s.replace(2, 2, "  ");
    return s;
}

std::string unitsText(const std::u16string& units) {
    char buf[24];
    // Two or more units are shown as the first two only, as a surrogate pair would be; an empty
    // string shows "U+0000".
    if (units.size() >= 2)
        std::snprintf(buf, sizeof buf, "%04X %04X", unsigned(units[0]), unsigned(units[1]));
    else
        std::snprintf(buf, sizeof buf, "U+%04X", units.empty() ? 0u : unsigned(units[0]));
    return buf;
}

// A UTF-8 document shows the bytes themselves: "    %02X" for one, "  %02X%02X"
// for two, " %02X%02X%02X" for three, and all four with no blank for four.
std::string bytesText(std::string_view bytes) {
    // Indexed by the byte count, capped at four, so every result is eight characters wide: one
    // byte gives 6 blanks plus 2 digits, three bytes give 2 blanks plus 6 digits.
    constexpr size_t kBlanksBefore[] = {6, 4, 2, 1, 0};
    std::string out(kBlanksBefore[std::min<size_t>(bytes.size(), 4)], ' ');
    char hex[3];
    for (unsigned char b : bytes.substr(0, 4)) {
        std::snprintf(hex, sizeof hex, "%02X", unsigned(b));
        out += hex;
    }
    return out;
}

// A Shift_JIS pair in the document's own code: its JIS code (+0x8080 in EUC),
// 0 when the pair has no place in JIS X 0208's rows.
unsigned pairCode(CharacterCode characterCode, unsigned lead, unsigned trail) {
    // In Ansi the two bytes themselves are the code: 0x82 and 0xA0 give 0x82A0.
    if (characterCode == CharacterCode::Ansi) return (lead << 8) | trail;
    unsigned j1 = 0, j2 = 0;
    sjisPairToJis(lead, trail, j1, j2);
    if (j1 < 0x21 || j1 > 0x7E || j2 < 0x21 || j2 > 0x7E) return 0;
    const unsigned jis = (j1 << 8) | j2;
    // Adding 0x8080 sets the top bit of both bytes, so JIS 0x2422 is shown as 0xA4A2 in EUC.
    return characterCode == CharacterCode::Euc ? jis + 0x8080 : jis;
}

unsigned byteCode(CharacterCode characterCode, unsigned char b) {
    // An EUC byte in 0xA1–0xDF is shown with the 0x8E prefix: 0xB1 gives 0x8EB1. JIS drops the top
    // bit instead: 0xB1 gives 0x31.
    if (characterCode == CharacterCode::Euc && b >= 0xA1 && b <= 0xDF) return 0x8E00 + b;
    if (characterCode == CharacterCode::Jis) return b & 0x7F;
    return b;
}

}  // namespace

ReturnCode savedLineEnd(ReturnCode documentReturnCode, uint8_t lineReturnBits, ReturnCode textMode) {
    if (documentReturnCode != ReturnCode::Default) return documentReturnCode;
    switch (lineReturnBits & LineReturnMask) {
    case LineReturnCRLF: return ReturnCode::CRLF;
    case LineReturnLF: return ReturnCode::LF;
    case LineReturnCR: return ReturnCode::CR;
    // When the line carries no line-end bits, the text mode decides; if that is Default too, the
    // result is CRLF.
    default: return textMode != ReturnCode::Default ? textMode : ReturnCode::CRLF;
    }
}

std::string caretCodeText(const CaretCodeQuery& q) {
    const bool utf8 = q.characterCode == CharacterCode::Utf8;
    const bool unicode = !utf8 && (q.form == MemoryForm::Utf8 || isUnicodeFamily(q.characterCode));
    if (q.character.empty() || q.character[0] == '\n') {
        if (q.lastLine) return kEof;
        if (utf8) return bytesText(q.lineEnd == ReturnCode::CRLF ? "\r\n" : q.lineEnd == ReturnCode::CR ? "\r" : "\n");
        if (unicode) {
            if (q.lineEnd == ReturnCode::CRLF) return unitsText(u"\r\n");
            return unitsText(q.lineEnd == ReturnCode::CR ? u"\r" : u"\n");
        }
        // A CR alone gives 0x0D, which codeText shows as "    0D".
        return codeText(q.lineEnd == ReturnCode::CRLF ? 0x0D0A : q.lineEnd == ReturnCode::CR ? 0x0D : 0x0A);
    }
    if (utf8) return bytesText(q.character);
    if (unicode) {
        std::u16string units;
        utf8ToUtf16(q.character, units);
        return unitsText(units);
    }
    const auto* b = reinterpret_cast<const unsigned char*>(q.character.data());
    // Only a character of two or more bytes in Shift_JIS form is read as a pair; anything else
    // shows its first byte only.
    if (q.character.size() >= 2 && q.form == MemoryForm::ShiftJis)
        return codeText(pairCode(q.characterCode, b[0], b[1]));
    return codeText(byteCode(q.characterCode, b[0]));
}

}  // namespace tirn::view
