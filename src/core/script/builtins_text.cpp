// Built-ins on texts and numbers: lengths and parts (byte and character
// forms), search, case and trimming, conversions, codes, raw buffers.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/app/string_table.h"
#include "core/script/builtins.h"
#include "core/script/machine.h"
#include "core/script/messages.h"
#include "core/script/text_codes.h"

namespace tirn::script {
namespace {

// 64 << 20 is 67,108,864 bytes.
constexpr int32_t kMaxTextArg = 64 << 20;  // SPACE and ALLOC refuse more

// Byte offsets of character starts, plus the end.
std::vector<size_t> charStarts(std::string_view s, int cp) {
    // Relies on charLength giving at least 1. A one-byte character followed by a two-byte one
    // gives {0, 1, 3}, and the size less one, here 2, is the character count.
    std::vector<size_t> at;
    for (size_t i = 0; i < s.size(); i += charLength(s, i, cp)) at.push_back(i);
    at.push_back(s.size());
    return at;
}

// The first n bytes without cutting a double-byte character.
std::string_view leftBytes(std::string_view s, int32_t n, int cp) {
    // A character that would cross n is left out whole. For a one-byte then a two-byte character
    // with n = 2, only the first byte is kept.
    if (n <= 0) return {};
    size_t end = 0;
    while (end < s.size()) {
        size_t len = charLength(s, end, cp);
        if (end + len > size_t(n)) break;
        end += len;
    }
    return s.substr(0, end);
}

void fnAbs(ScriptMachine& m) {
    int32_t v = m.popInt();
    // Negating through unsigned avoids signed overflow. -2147483648 has no positive form and comes
    // back unchanged.
    m.setResult(v < 0 ? int32_t(0u - uint32_t(v)) : v);
}

void fnAsc(ScriptMachine& m) {
    std::string s = m.popText();
    if (s.empty()) { m.setResult(0); return; }
    auto c = static_cast<unsigned char>(s[0]);
    // A two-byte character gives lead * 256 + trail, so bytes 0x88 0x9F give 0x889F. An empty text
    // gives 0.
    if (charLength(s, 0, m.codePage()) == 2) m.setResult(c * 256 + static_cast<unsigned char>(s[1]));
    else m.setResult(c);
}

void fnChr(ScriptMachine& m) {
    uint32_t v = uint32_t(m.popInt());
    std::string s;
    // Above 255 the high byte goes first, and any bits above the low 16 are lost.
    if (v > 255) { s.push_back(char((v >> 8) & 0xFF)); s.push_back(char(v & 0xFF)); }
    else s.push_back(char(v));
    // CHR(0) therefore gives "", and 0x4100 gives just "A".
    m.setResultText(std::string_view(s.c_str()));  // a zero byte ends the text
}

void fnHex(ScriptMachine& m) {
    char buf[16];
    // The 32-bit pattern in lower-case hex, so -1 gives "ffffffff".
    std::snprintf(buf, sizeof buf, "%x", uint32_t(m.popInt()));
    m.setResultText(buf);
}

void fnStr(ScriptMachine& m) { m.setResultText(std::to_string(m.popInt())); }

// Leading blanks are skipped. "&H" reads hex digits up to the first other character, and "&"
// without H gives 0. Otherwise commas are dropped, an optional sign is read, then decimal digits:
// "1,234" gives 1234 and "-12ab" gives -12. Sums wrap modulo 2^32, so "&HFFFFFFFF" gives -1.
void fnVal(ScriptMachine& m) {
    std::string s = m.popText();
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    uint32_t v = 0;
    if (i < s.size() && s[i] == '&') {
        if (i + 1 < s.size() && (s[i + 1] == 'H' || s[i + 1] == 'h')) {
            for (i += 2; i < s.size() && std::isxdigit(static_cast<unsigned char>(s[i])); ++i)
                v = v * 16 + uint32_t(std::isdigit(static_cast<unsigned char>(s[i]))
                                          ? s[i] - '0' : (std::toupper(s[i]) - 'A' + 10));
        }
        m.setResult(int32_t(v));
        return;
    }
    std::string digits;
    for (char c : s.substr(i)) if (c != ',') digits.push_back(c);
    bool negative = false;
    size_t j = 0;
    if (j < digits.size() && (digits[j] == '-' || digits[j] == '+')) negative = digits[j++] == '-';
    for (; j < digits.size() && std::isdigit(static_cast<unsigned char>(digits[j])); ++j)
        v = v * 10 + uint32_t(digits[j] - '0');
    m.setResult(int32_t(negative ? 0u - v : v));
}

void fnSpace(ScriptMachine& m) {
    int32_t n = m.popInt();
    // A negative count gives an empty text; a count above the cap stops the run.
    if (n < 0) n = 0;
    if (n > kMaxTextArg) { m.stop(std::string(str(kMsgOutOfTextMemory))); return; }
    uint32_t ref = m.allocateText(size_t(n));
    size_t size = 0;
    // The new text is filled with spaces over the size the machine reports, and the result is the
    // text's reference.
    if (char* bytes = m.writableText(ref, size)) std::memset(bytes, ' ', size);
    m.setResult(int32_t(ref));
}

void fnLen(ScriptMachine& m) { m.setResult(int32_t(m.popText().size())); }
void fnLenMb(ScriptMachine& m) {
    std::string s = m.popText();
    // The character count is one less than the number of entries charStarts returns.
    m.setResult(int32_t(charStarts(s, m.codePage()).size() - 1));
}

void fnLeft(ScriptMachine& m) {
    std::string s = m.popText();
    int32_t n = m.popInt();
    // n counts bytes, but a double-byte character that would cross it is dropped. n <= 0 gives "".
    m.setResultText(leftBytes(s, n, m.codePage()));
}

void fnRight(ScriptMachine& m) {
    std::string s = m.popText();
    int32_t n = m.popInt();
    // A negative n, or one at least the text's length, gives the whole text.
    if (n < 0 || size_t(n) >= s.size()) { m.setResultText(s); return; }
    size_t start = s.size() - size_t(n);
    // i walks by characters to the first start at or after the cut, so a two-byte character split
    // by the cut is dropped. For a one-byte then a two-byte character with n = 1, start is 2, i
    // goes 0, 1, 3, and the result is empty; min guards a last character that runs past the end.
    size_t i = 0;
    while (i < start) i += charLength(s, i, m.codePage());  // past a cut character
    m.setResultText(std::string_view(s).substr(std::min(i, s.size())));
}

void fnMid(ScriptMachine& m) {
    std::string s = m.popText();
    int32_t start = m.popInt();
    int32_t len = m.popInt();
    // start is a 1-based byte position, raised to 1 if lower. A start past the end gives "".
    if (start < 1) start = 1;
    if (size_t(start) > s.size()) { m.setResultText(""); return; }
    std::string_view rest = std::string_view(s).substr(size_t(start) - 1);
    if (len <= 0) { m.setResultText(rest); return; }  // 0: the rest of the text
    // The length is in bytes, and a character crossing it is dropped.
    m.setResultText(leftBytes(rest, len, m.codePage()));
}

void fnLeftMb(ScriptMachine& m) {
    std::string s = m.popText();
    int32_t n = m.popInt();
    auto at = charStarts(s, m.codePage());
    size_t chars = at.size() - 1;
    // n counts characters and is clamped between 0 and the character count.
    size_t k = n <= 0 ? 0 : std::min(size_t(n), chars);
    m.setResultText(std::string_view(s).substr(0, at[k]));
}

void fnRightMb(ScriptMachine& m) {
    std::string s = m.popText();
    int32_t n = m.popInt();
    auto at = charStarts(s, m.codePage());
    size_t chars = at.size() - 1;
    if (n < 0 || size_t(n) >= chars) { m.setResultText(s); return; }
    // With 5 characters and n = 2, the text from the start of the fourth character is kept.
    m.setResultText(std::string_view(s).substr(at[chars - size_t(n)]));
}

void fnMidMb(ScriptMachine& m) {
    std::string s = m.popText();
    int32_t start = m.popInt();
    int32_t len = m.popInt();
    auto at = charStarts(s, m.codePage());
    size_t chars = at.size() - 1;
    if (start < 1) start = 1;
    if (size_t(start) > chars) { m.setResultText(""); return; }
    size_t from = size_t(start) - 1;
    // Positions count characters: start 2 with length 10 on a 4-character text covers characters 2
    // to 4. A length of 0 or less runs to the end.
    size_t to = len <= 0 ? chars : std::min(chars, from + size_t(len));
    m.setResultText(std::string_view(s).substr(at[from], at[to] - at[from]));
}

// Byte position of `find` starting at a character boundary, or npos.
size_t findAtBoundary(std::string_view s, std::string_view find, int cp) {
    // Matches are tried only at character starts, so a trail byte equal to the sought text cannot
    // match. An empty search text never matches.
    if (find.empty()) return std::string_view::npos;
    for (size_t i = 0; i + find.size() <= s.size(); i += charLength(s, i, cp))
        if (s.compare(i, find.size(), find) == 0) return i;
    return std::string_view::npos;
}

void fnInstr(ScriptMachine& m) {
    std::string s = m.popText(), f = m.popText();
    size_t p = findAtBoundary(s, f, m.codePage());
    // The result is a 1-based byte position, or 0 when the text is not found.
    m.setResult(p == std::string_view::npos ? 0 : int32_t(p + 1));
}

void fnInstrMb(ScriptMachine& m) {
    std::string s = m.popText(), f = m.popText();
    size_t p = findAtBoundary(s, f, m.codePage());
    if (p == std::string_view::npos) { m.setResult(0); return; }
    auto at = charStarts(s, m.codePage());
    // p is a character start, so lower_bound lands on it exactly, and its index plus one is the
    // character position.
    m.setResult(int32_t(std::lower_bound(at.begin(), at.end(), p) - at.begin() + 1));
}

template <int (*Convert)(int)>
void fnCase(ScriptMachine& m) {
    std::string s = m.popText();
    // Only one-byte characters below 0x80 change. Double-byte characters are kept whole, including
    // trail bytes that look like letters.
    for (size_t i = 0; i < s.size(); i += charLength(s, i, m.codePage()))
        if (charLength(s, i, m.codePage()) == 1 && static_cast<unsigned char>(s[i]) < 0x80)
            s[i] = char(Convert(static_cast<unsigned char>(s[i])));
    m.setResultText(s);
}
// These plain wrappers give the template a single function address that is not overloaded.
int toUpper(int c) { return std::toupper(c); }
int toLower(int c) { return std::tolower(c); }

// Only space, tab, CR and LF count as blanks.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Left and Right choose which ends are trimmed: LTRIM trims the left, RTRIM the right, and TRIM
// both.
template <bool Left, bool Right>
void fnTrim(ScriptMachine& m) {
    std::string s = m.popText();
    size_t b = 0, e = s.size();
    if (Left) while (b < e && isBlank(s[b])) ++b;
    if (Right) while (e > b && isBlank(s[e - 1])) --e;
    m.setResultText(std::string_view(s).substr(b, e - b));
}

void fnHanToZen(ScriptMachine& m) { m.setResultText(hanToZen(m.popText(), m.codePage())); }
void fnZenToHan(ScriptMachine& m) { m.setResultText(zenToHan(m.popText(), m.codePage())); }

void fnIsKanji(ScriptMachine& m) {
    // Only the low byte of the argument is tested.
    m.setResult(isLeadByte(static_cast<unsigned char>(m.popInt() & 0xFF), m.codePage()) ? 1 : 0);
}
void fnSjisToJis(ScriptMachine& m) { m.setResult(sjisToJis(m.popInt())); }
void fnJisToSjis(ScriptMachine& m) { m.setResult(jisToSjis(m.popInt())); }
// EUC forms are taken as the JIS code with the top bit set in both bytes, and that bit is cleared
// again with 0x7F7F.
void fnSjisToEuc(ScriptMachine& m) { m.setResult(sjisToJis(m.popInt()) | 0x8080); }
void fnEucToSjis(ScriptMachine& m) { m.setResult(jisToSjis(m.popInt() & 0x7F7F)); }
void fnJisToEuc(ScriptMachine& m) { m.setResult((m.popInt() & 0xFFFF) | 0x8080); }
void fnEucToJis(ScriptMachine& m) { m.setResult(m.popInt() & 0x7F7F); }

// Reads one byte of a text by offset. A writable buffer's size is used when there is one, since an
// ALLOC buffer can be longer than its text; otherwise the text's own length is used.
void fnLodb(ScriptMachine& m) {
    uint32_t cell = m.popCell();
    int32_t off = m.popInt();
    std::string_view v;
    if (!m.readText(cell, v)) { m.stop(std::string(str(kMsgBadTextReference))); return; }
    size_t size = 0;
    const char* bytes = m.writableText(cell, size);
    if (!bytes) { bytes = v.data(); size = v.size(); }
    // The terminating zero may be read; nothing past it.
    if (off < 0 || size_t(off) > size) { m.stop(std::string(str(kMsgIndexOutOfRange))); return; }
    // An offset equal to the size reads the terminating zero and gives 0.
    m.setResult(size_t(off) == size ? 0 : static_cast<unsigned char>(bytes[off]));
}

// Stores only into a writable text. A value above 255 takes two bytes, low byte first: 0x1234 at
// offset 3 puts 0x34 at 3 and 0x12 at 4, and needs offset + 2 <= size.
void fnStob(ScriptMachine& m) {
    uint32_t cell = m.popCell();
    int32_t off = m.popInt();
    int32_t value = m.popInt();
    size_t size = 0;
    char* bytes = m.writableText(cell, size);
    size_t need = uint32_t(value) > 255 ? 2 : 1;
    if (!bytes || off < 0 || size_t(off) + need > size) {
        m.stop(std::string(str(bytes ? kMsgIndexOutOfRange : kMsgBadTextReference)));
        return;
    }
    bytes[off] = char(value & 0xFF);
    if (need == 2) bytes[off + 1] = char((value >> 8) & 0xFF);
}

void fnAlloc(ScriptMachine& m) {
    int32_t n = m.popInt();
    if (n < 0 || n > kMaxTextArg) { m.stop(std::string(str(kMsgOutOfTextMemory))); return; }
    // Allocates 10 bytes more than requested, so ALLOC(0) gives a 10-byte buffer.
    m.setResult(int32_t(m.allocateText(size_t(n) + 10)));  // zero-filled
}

// Hands the reference back to the machine to release.
void fnThrowAway(ScriptMachine& m) { m.releaseText(m.popCell()); }

void fnRgb(ScriptMachine& m) {
    int32_t r = m.popInt(), g = m.popInt(), b = m.popInt();
    // Red goes in the low byte, green in the next, blue in the third: RGB(255, 128, 0) is
    // 0x0080FF.
    m.setResult((r & 0xFF) | (g & 0xFF) << 8 | (b & 0xFF) << 16);
}

// Maps each number to its implementation; each number matches its built-in's row, so messages can
// name it.
constexpr BuiltinImpl kText[] = {
    {12, fnAbs}, {9, fnAsc}, {11, fnChr}, {10, fnHex}, {5, fnStr}, {31, fnVal},
    {6, fnSpace}, {16, fnLen}, {120, fnLenMb}, {3, fnLeft}, {4, fnRight}, {2, fnMid},
    {121, fnLeftMb}, {122, fnRightMb}, {123, fnMidMb}, {1, fnInstr}, {126, fnInstrMb},
    {21, fnCase<toUpper>}, {22, fnCase<toLower>}, {19, fnTrim<true, false>},
    {18, fnTrim<false, true>}, {17, fnTrim<true, true>}, {124, fnHanToZen},
    {125, fnZenToHan}, {115, fnIsKanji}, {113, fnSjisToJis}, {114, fnJisToSjis},
    {116, fnSjisToEuc}, {117, fnEucToSjis}, {118, fnJisToEuc}, {119, fnEucToJis},
    {111, fnLodb}, {112, fnStob}, {900, fnAlloc}, {901, fnThrowAway}, {30, fnRgb},
};

}  // namespace

std::span<const BuiltinImpl> textBuiltins() { return kText; }

}  // namespace tirn::script
