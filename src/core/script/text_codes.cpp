// Shift_JIS arithmetic and the half-width/full-width tables.
#include "core/script/text_codes.h"

#include <iconv.h>

#include <cerrno>

namespace tirn::script {
namespace {

// Full-width Shift_JIS codes of the printable ASCII characters 0x20..0x7E.
constexpr unsigned short kAsciiToZen[95] = {
    0x8140, 0x8149, 0x8168, 0x8194, 0x8190, 0x8193, 0x8195, 0x8166, 0x8169, 0x816A, 0x8196,
    0x817B, 0x8143, 0x817C, 0x8144, 0x815E, 0x824F, 0x8250, 0x8251, 0x8252, 0x8253, 0x8254,
    0x8255, 0x8256, 0x8257, 0x8258, 0x8146, 0x8147, 0x8183, 0x8181, 0x8184, 0x8148, 0x8197,
    0x8260, 0x8261, 0x8262, 0x8263, 0x8264, 0x8265, 0x8266, 0x8267, 0x8268, 0x8269, 0x826A,
    0x826B, 0x826C, 0x826D, 0x826E, 0x826F, 0x8270, 0x8271, 0x8272, 0x8273, 0x8274, 0x8275,
    0x8276, 0x8277, 0x8278, 0x8279, 0x816D, 0x818F, 0x816E, 0x814F, 0x8151, 0x814D, 0x8281,
    0x8282, 0x8283, 0x8284, 0x8285, 0x8286, 0x8287, 0x8288, 0x8289, 0x828A, 0x828B, 0x828C,
    0x828D, 0x828E, 0x828F, 0x8290, 0x8291, 0x8292, 0x8293, 0x8294, 0x8295, 0x8296, 0x8297,
    0x8298, 0x8299, 0x829A, 0x816F, 0x8162, 0x8170, 0x8160,
};

// Full-width codes of the half-width katakana 0xA1..0xDF.
constexpr unsigned short kKanaToZen[63] = {
    0x8142, 0x8175, 0x8176, 0x8141, 0x8145, 0x8392, 0x8340, 0x8342, 0x8344, 0x8346, 0x8348,
    0x8383, 0x8385, 0x8387, 0x8362, 0x815B, 0x8341, 0x8343, 0x8345, 0x8347, 0x8349, 0x834A,
    0x834C, 0x834E, 0x8350, 0x8352, 0x8354, 0x8356, 0x8358, 0x835A, 0x835C, 0x835E, 0x8360,
    0x8363, 0x8365, 0x8367, 0x8369, 0x836A, 0x836B, 0x836C, 0x836D, 0x836E, 0x8371, 0x8374,
    0x8377, 0x837A, 0x837D, 0x837E, 0x8380, 0x8381, 0x8382, 0x8384, 0x8386, 0x8388, 0x8389,
    0x838A, 0x838B, 0x838C, 0x838D, 0x838F, 0x8393, 0x814A, 0x814B,
};

// Mark bytes that may follow a half-width kana. hanToZen folds kana and mark into one full-width
// code, and zenToHan splits them again.
constexpr unsigned char kVoiced = 0xDE, kSemiVoiced = 0xDF;

// Kana that take the voiced mark. The full-width code is the table code plus 1, except 0xB3, which
// has its own code.
bool takesVoicing(unsigned char c) {
    return (c >= 0xB6 && c <= 0xC4) || (c >= 0xCA && c <= 0xCE) || c == 0xB3;
}
// Kana that take the semi-voiced mark. The full-width code is the table code plus 2.
bool takesSemiVoicing(unsigned char c) { return c >= 0xCA && c <= 0xCE; }

// High byte first, as the two bytes stand in the text.
void putCode(std::string& out, int code) {
    out.push_back(char(code >> 8));
    out.push_back(char(code & 0xFF));
}

}  // namespace

// Only code page 932 has lead bytes. Under any other code page every byte is a character of its
// own.
bool isLeadByte(unsigned char c, int codePage) {
    return codePage == 932 && ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC));
}

// A lead byte as the last byte counts as 1, so callers never read past the end.
size_t charLength(std::string_view s, size_t i, int codePage) {
    return isLeadByte(static_cast<unsigned char>(s[i]), codePage) && i + 1 < s.size() ? 2 : 1;
}

// Worked examples: 0x8140 gives hi 0x21 and lo 0x40-0x1F, so 0x2121. 0x829F gives hi 0x23 and lo
// 0x9E, which moves to the next row, 0x2421.
int sjisToJis(int code) {
    int hi = (code >> 8) & 0xFF, lo = code & 0xFF;
    // The lead bytes from 0xE0 continue directly after 0x9F in this arithmetic, so 0xE0 counts as
    // 0xA0.
    if (hi >= 0xE0) hi -= 0x40;
    hi = (hi - 0x81) * 2 + 0x21;
    // Trail bytes skip 0x7F, so those above it move down by one.
    if (lo >= 0x80) --lo;
    // Each lead byte covers two rows. Trail bytes from 0x9E on, after the decrement, belong to the
    // second one.
    if (lo >= 0x9E) {
        ++hi;
        lo -= 0x7D;
    } else {
        lo -= 0x1F;
    }
    return ((hi & 0xFF) << 8) | (lo & 0xFF);
}

// This is the inverse of sjisToJis. 0x2121 has an odd row, so lo becomes 0x40 and hi 0x81, giving
// back 0x8140.
int jisToSjis(int code) {
    int hi = (code >> 8) & 0xFF, lo = code & 0xFF;
    if (hi & 1) {
        lo += 0x1F;
        if (lo >= 0x7F) ++lo;
    } else {
        lo += 0x7E;
    }
    hi = ((hi - 0x21) >> 1) + 0x81;
    // Lead bytes past 0x9F jump over the gap to 0xE0 and on.
    if (hi > 0x9F) hi += 0x40;
    return ((hi & 0xFF) << 8) | (lo & 0xFF);
}

// Two-byte characters are copied unchanged. Printable ASCII and half-width kana go through the
// tables, and every other byte is copied as it is.
std::string hanToZen(std::string_view s, int codePage) {
    if (codePage != 932) return std::string(s);
    std::string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t len = charLength(s, i, codePage);
        if (len == 2) {
            out.append(s.substr(i, 2));
        } else if (c >= 0x20 && c <= 0x7E) {
            putCode(out, kAsciiToZen[c - 0x20]);
        } else if (c >= 0xA1 && c <= 0xDF) {
            int code = kKanaToZen[c - 0xA1];
            // Without a next byte, the mark is 0 and matches neither voicing mark.
            unsigned char mark = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0;
            if (mark == kVoiced && takesVoicing(c)) {
                code = c == 0xB3 ? 0x8394 : code + 1;  // ｳﾞ is ヴ
                // This consumes the mark; the i += len below steps over the kana.
                ++i;
            } else if (mark == kSemiVoiced && takesSemiVoicing(c)) {
                code += 2;
                ++i;
            }
            putCode(out, code);
        } else {
            out.push_back(char(c));
        }
        i += len;
    }
    return out;
}

// Each two-byte code is searched in the ASCII table first, then in the kana table with its voiced
// and semi-voiced forms. The first hit wins, and codes with no hit are written back unchanged.
std::string zenToHan(std::string_view s, int codePage) {
    if (codePage != 932) return std::string(s);
    std::string out;
    for (size_t i = 0; i < s.size();) {
        size_t len = charLength(s, i, codePage);
        if (len == 1) {
            out.push_back(s[i]);
            ++i;
            continue;
        }
        // charLength returns 2 only when i + 1 is inside the text, so both bytes exist.
        int code = (static_cast<unsigned char>(s[i]) << 8) | static_cast<unsigned char>(s[i + 1]);
        i += 2;
        bool done = false;
        for (int k = 0; k < 95 && !done; ++k)
            if (kAsciiToZen[k] == code) { out.push_back(char(0x20 + k)); done = true; }
        for (int k = 0; k < 63 && !done; ++k) {
            unsigned char kana = static_cast<unsigned char>(0xA1 + k);
            if (kKanaToZen[k] == code) { out.push_back(char(kana)); done = true; }
            else if (takesVoicing(kana) && (kana == 0xB3 ? 0x8394 : kKanaToZen[k] + 1) == code) {
                out.push_back(char(kana)); out.push_back(char(kVoiced)); done = true;
            } else if (takesSemiVoicing(kana) && kKanaToZen[k] + 2 == code) {
                out.push_back(char(kana)); out.push_back(char(kSemiVoiced)); done = true;
            }
        }
        if (!done) putCode(out, code);
    }
    return out;
}

// Pure ASCII text is returned as it is, without opening a converter. Code page 932 decodes as
// CP932 and any other as CP1252.
std::string toUtf8(std::string_view s, int codePage) {
    bool ascii = true;
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) { ascii = false; break; }
    if (ascii) return std::string(s);
    iconv_t cd = iconv_open("UTF-8", codePage == 932 ? "CP932" : "CP1252");
    if (cd == iconv_t(-1)) return std::string(s);
    std::string out;
    // Three output bytes per input byte plus slack; on E2BIG the loop stops with what has been
    // converted.
    out.resize(s.size() * 3 + 4);
    char* in = const_cast<char*>(s.data());
    size_t inLeft = s.size();
    char* dst = out.data();
    size_t outLeft = out.size();
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &dst, &outLeft) == size_t(-1)) {
            if (errno == E2BIG) break;
            // Keep an undecodable byte as it is and go on.
            *dst++ = *in++;
            --inLeft;
            --outLeft;
        }
    }
    iconv_close(cd);
    // Trims the buffer to the bytes actually written.
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace tirn::script
