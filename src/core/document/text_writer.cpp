// TextEncoder: return codes, space conversion and the save code's encoding.
#include "core/document/text_writer.h"

#include "core/platform/character_code.h"
#include "core/document/japanese_codes.h"
#include "core/document/text_reader.h"
#include "core/document/unicode_codes.h"
#include "core/platform/code_page.h"

namespace tirn {

// Builds the line-ending bytes once per return-code bit pattern: index 0 to 3 becomes flags 0, 8,
// 16, 24, so with keepReturnCode and a Default document code index 3 gives CRLF.
TextEncoder::TextEncoder(const EncodeOptions& options)
    : opt_(options), cp_(std::make_unique<CodePageConverter>(options.ansiCodePage)) {
    for (uint8_t bits = 0; bits < 4; ++bits) returns_[bits] = returnBytesFor(uint8_t(bits << 3));
}

TextEncoder::~TextEncoder() = default;

bool hasNonAscii(std::string_view content) {
    for (unsigned char c : content)
        if (c >= 0x80) return true;
    return false;
}

// Unicode is written low byte first, so its mark is FF FE; UnicodeBE writes high byte first and
// gets FE FF.
std::string TextEncoder::byteOrderMark() const {
    switch (opt_.saveCode) {
    case CharacterCode::Unicode: return "\xFF\xFE";
    case CharacterCode::UnicodeBE: return "\xFE\xFF";
    case CharacterCode::Utf8: return "\xEF\xBB\xBF";
    default: return {};
    }
}

std::string TextEncoder::eofMark() const {
    // Empty only for Unicode-family codes other than UTF-8; every other code ends with the byte
    // 0x1A.
    return isUnicodeFamily(opt_.saveCode) && opt_.saveCode != CharacterCode::Utf8 ? std::string() : std::string("\x1A");
}

std::string TextEncoder::returnBytesFor(uint8_t flags) const {
    // A documentReturnCode other than Default wins over everything; otherwise, with
    // keepReturnCode, the line's bits 0x18 pick the code, and 0 there leaves textMode.
    ReturnCode code = opt_.documentReturnCode;
    if (code == ReturnCode::Default) {
        code = opt_.textMode;
        if (opt_.keepReturnCode) {
            switch (flags & 0x18) {
            case 24: code = ReturnCode::CRLF; break;
            case 16: code = ReturnCode::LF; break;
            case 8: code = ReturnCode::CR; break;
            default: break;
            }
        }
    }
    const char* bytes = code == ReturnCode::LF ? "\n" : code == ReturnCode::CR ? "\r" : "\r\n";
    // UTF-16 widens each byte to a unit in the save code's order: CRLF becomes 0D 00 0A 00 for
    // Unicode and 00 0D 00 0A for UnicodeBE.
    if (opt_.saveCode == CharacterCode::Unicode || opt_.saveCode == CharacterCode::UnicodeBE) {
        std::string wide;
        for (const char* p = bytes; *p; ++p) {
            if (opt_.saveCode == CharacterCode::Unicode) wide += *p, wide += '\0';
            else wide += '\0', wide += *p;
        }
        return wide;
    }
    return bytes;
}

// Tab/space conversion on the text as held in memory, before it is encoded, so
// that bytes of an encoding (JIS kanji bytes) never count as quotes or spaces.
void TextEncoder::convertSpaces(std::string_view in, std::string& out) const {
    const size_t tab = size_t(opt_.tabWidth > 0 ? opt_.tabWidth : 8);
    // Quote state carries across the line and blocks conversion; it is tested before a quote
    // toggles it, so the opening quote itself counts as outside.
    bool dq = false, sq = false;
    size_t col = 0;
    for (size_t i = 0; i < in.size(); ++i) {
        char c = in[i];
        bool active = !dq && !sq;
        if (c == '"') dq = !dq;
        else if (c == '\'') sq = !sq;
        if (active && c == '\t' && opt_.spaces == SpaceConversion::TabToSpace) {
            // Width 8 at column 3 gives five spaces and column 8.
            size_t n = tab - col % tab;
            out.append(n, ' ');
            col += n;
            continue;
        }
        if (active && c == ' ' && opt_.spaces == SpaceConversion::SpaceToTab) {
            // A space one column before a stop (d == 1) stays a space.
            size_t d = tab - col % tab;
            if (d > 1) {
                size_t k = 1;
                while (k < d && i + k < in.size() && in[i + k] == ' ') ++k;
                if (k == d) {  // the run reaches the tab stop
                    out += '\t';
                    col += d;
                    // The loop's ++i passes the run's last space. Width 4 at column 2: d = 2, and
                    // two spaces become one tab.
                    i += d - 1;
                    continue;
                }
                if (i + k < in.size() && in[i + k] == '\t' && k < d) {  // spaces before a tab go
                    out += '\t';
                    col += d;
                    // i stops on the tab, so ++i consumes it too, as its stop is the one reached.
                    // Width 4 at column 1, a space then a tab: one tab, column 4.
                    i += k;
                    continue;
                }
            }
        }
        out += c;
        // Columns count bytes, so a multibyte character moves several columns.
        col = c == '\t' ? col + (tab - col % tab) : col + 1;
    }
}

// Spaces are converted on the memory form first, then the content is encoded, then the return
// bytes follow; the scratch strings are members cleared before each use.
void TextEncoder::encodeLine(std::string_view content, uint8_t flags, bool last, std::string& out) {
    if (opt_.spaces != SpaceConversion::None) {
        spaced_.clear();
        convertSpaces(content, spaced_);
        content = spaced_;
    }
    const bool utf8Memory = opt_.form == MemoryForm::Utf8;
    // A line that could not be converted on reading holds the file's own bytes.
    const bool raw = (flags & LineUnconverted) && opt_.saveCode == opt_.characterCode;
    if (raw) out.append(content);
    else switch (opt_.saveCode) {
    case CharacterCode::Ansi:
        // The converter's count of characters it could not map adds to substituted_.
        if (utf8Memory) substituted_ += cp_->fromUtf8(content, out);
        else out.append(content);
        break;
    case CharacterCode::Euc:
    case CharacterCode::Jis: {
        // JIS and EUC are both made from Shift_JIS; UTF-8 memory reaches it through the code-page
        // converter.
        std::string_view sjis = content;
        if (utf8Memory) {
            sjis_.clear();
            substituted_ += cp_->fromUtf8(content, sjis_);
            sjis = sjis_;
        }
        if (opt_.saveCode == CharacterCode::Jis) {
            sjisToJis(sjis, out);
        } else {
            size_t mark = out.size();
            // A negative result means failure; the partial EUC output of this line is cut back
            // first.
            if (sjisToEuc(sjis, out) < 0) {
                out.resize(mark);  // written in Shift_JIS rather than lost
                out.append(sjis);
            }
        }
        break;
    }
    case CharacterCode::Unicode:
    case CharacterCode::UnicodeBE: {
        std::string_view utf8 = content;
        if (!utf8Memory) {
            memory_.clear();
            substituted_ += cp_->toUtf8(content, memory_);
            utf8 = memory_;
        }
        units_.clear();
        utf8ToUtf16(utf8, units_);
        for (char16_t u : units_) {
            // U+3042 is written 42 30 for Unicode and 30 42 for UnicodeBE.
            char lo = char(u & 0xFF), hi = char(u >> 8);
            if (opt_.saveCode == CharacterCode::Unicode) out += lo, out += hi;
            else out += hi, out += lo;
        }
        break;
    }
    case CharacterCode::Utf8:
        if (utf8Memory) out.append(content);
        else substituted_ += cp_->toUtf8(content, out);
        break;
    default:
        out.append(content);
    }
    // The last line gets no return; others take the constructor's bytes for their return-code
    // bits.
    if (!last) out += returns_[(flags & LineReturnMask) >> 3];
}

}  // namespace tirn
