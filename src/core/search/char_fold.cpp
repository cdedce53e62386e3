// The folding tables: ASCII case, and the full-width to single-byte table of
// each multi-byte memory form, built once from the katakana table.
#include "core/search/char_fold.h"

#include <mutex>
#include <vector>

#include "core/document/japanese_codes.h"
#include "core/platform/code_page.h"

namespace tirn::search {
namespace {

constexpr uint32_t kSjisVoiced = 0xDE, kSjisSemiVoiced = 0xDF;
constexpr uint32_t kUtf8Voiced = 0xFF9E, kUtf8SemiVoiced = 0xFF9F;
constexpr uint32_t kHalfKanaFirst = 0xA1, kUtf8HalfKanaFirst = 0xFF61;

// Full-width codes (Shift_JIS pairs, or BMP code points) to what they fold to:
// 0 where a character stays as it is.
struct WideTables {
    std::vector<uint32_t> sjis = std::vector<uint32_t>(0x10000, 0);
    std::vector<uint32_t> utf8 = std::vector<uint32_t>(0x10000, 0);
};

uint32_t utf8CodeOf(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.empty()) return 0;
    DecodedChar d = decodeChar(p, p + bytes.size(), MemoryForm::Utf8);
    return d.length == bytes.size() ? d.code : 0;
}

// One pair of the table in both forms: a Shift_JIS full-width code and the
// single-byte code (an ASCII byte or a half-width kana byte) it folds to.
void addPair(WideTables& t, CodePageConverter& cp932, uint32_t sjis, uint32_t single) {
    t.sjis[sjis] = single;
    std::string bytes{char(sjis >> 8), char(sjis & 0xFF)}, utf8;
    if (cp932.toUtf8(bytes, utf8) != 0) return;
    const uint32_t cp = utf8CodeOf(utf8);
    if (cp == 0 || cp > 0xFFFF) return;
    t.utf8[cp] = single >= kHalfKanaFirst ? kUtf8HalfKanaFirst + (single - kHalfKanaFirst) : single;
}

const WideTables& wideTables() {
    static WideTables tables;
    static std::once_flag once;
    std::call_once(once, [] {
        CodePageConverter cp932(932);
        // Full-width ASCII: U+FF01..U+FF5E, found in Shift_JIS through the code page.
        for (uint32_t ascii = 0x21; ascii <= 0x7E; ++ascii) {
            std::string utf8, sjis;
            appendCode(utf8, 0xFF01 + (ascii - 0x21), MemoryForm::Utf8);
            if (cp932.fromUtf8(utf8, sjis) == 0 && sjis.size() == 2)
                addPair(tables, cp932, uint32_t(static_cast<unsigned char>(sjis[0])) << 8 | static_cast<unsigned char>(sjis[1]),
                        ascii);
        }
        addPair(tables, cp932, 0x8140, ' ');  // the ideographic space
        // Katakana and kana punctuation by the half-width table: a voiced kana
        // folds to its base kana; the full-width voicing marks to the half-width ones.
        for (uint32_t lead = 0x81; lead <= 0x83; ++lead)
            for (uint32_t trail = 0x40; trail <= 0xFC; ++trail) {
                const uint32_t code = lead << 8 | trail;
                const std::string half = fullToHalfKana(uint16_t(code));
                const uint32_t first = half.empty() ? 0 : static_cast<unsigned char>(half[0]);
                // The table maps the degree and second signs to the voicing marks
                // for display; those are no kana and keep their own forms here.
                if (first && first != kSjisVoiced && first != kSjisSemiVoiced) addPair(tables, cp932, code, first);
            }
        addPair(tables, cp932, 0x814A, kSjisVoiced);
        addPair(tables, cp932, 0x814B, kSjisSemiVoiced);
    });
    return tables;
}

}  // namespace

void appendCode(std::string& out, uint32_t code, MemoryForm form) {
    if (code < 0x80 || form == MemoryForm::SingleByte || (form == MemoryForm::ShiftJis && code < 0x100)) {
        out += char(code);
    } else if (form == MemoryForm::ShiftJis) {
        out += char(code >> 8);
        out += char(code & 0xFF);
    } else if (code < 0x800) {
        out += char(0xC0 | code >> 6);
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | code >> 12);
        out += char(0x80 | (code >> 6 & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | code >> 18);
        out += char(0x80 | (code >> 12 & 0x3F));
        out += char(0x80 | (code >> 6 & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

CharFolder::CharFolder(MemoryForm form, bool ignoreCase, bool ignoreWidth)
    : form_(form), ignoreCase_(ignoreCase), ignoreWidth_(ignoreWidth && form != MemoryForm::SingleByte) {
    for (uint32_t c = 0; c < 256; ++c) {
        const uint32_t upper = ignoreCase_ && c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
        bytes_[c] = static_cast<unsigned char>(upper);
        small_[c] = upper;
    }
    if (ignoreWidth_ && form == MemoryForm::ShiftJis) small_[kSjisVoiced] = small_[kSjisSemiVoiced] = kSkipped;
    if (ignoreWidth_) (void)wideTables();
}

uint32_t CharFolder::foldWide(uint32_t code) const {
    if (form_ == MemoryForm::Utf8 && (code == kUtf8Voiced || code == kUtf8SemiVoiced)) return kSkipped;
    if (code > 0xFFFF) return code;
    const WideTables& t = wideTables();
    const uint32_t folded = (form_ == MemoryForm::ShiftJis ? t.sjis : t.utf8)[code];
    if (!folded) return code;
    if (folded < 256) return small_[folded];
    return folded == kUtf8Voiced || folded == kUtf8SemiVoiced ? kSkipped : folded;
}

}  // namespace tirn::search
