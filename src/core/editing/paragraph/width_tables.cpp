// The width tables: written once in UTF-8 and converted to the system code
// page for Shift_JIS documents.
#include "core/editing/paragraph/width_tables.h"

#include "core/view/code_convert.h"

namespace tirn::editing {

namespace {
// The order of the tables: basic kana, voiced, semi-voiced, small kana, the
// rarer kana, then the marks. Lookups take the first match, so ｲ maps back to イ.
constexpr const char* kFull[] = {
    "ア", "イ", "ウ", "エ", "オ", "カ", "キ", "ク", "ケ", "コ", "サ", "シ", "ス", "セ", "ソ", "タ", "チ", "ツ", "テ", "ト",
    "ナ", "ニ", "ヌ", "ネ", "ノ", "ハ", "ヒ", "フ", "ヘ", "ホ", "マ", "ミ", "ム", "メ", "モ", "ヤ", "ユ", "ヨ", "ラ", "リ",
    "ル", "レ", "ロ", "ワ", "ヲ", "ン", "ガ", "ギ", "グ", "ゲ", "ゴ", "ザ", "ジ", "ズ", "ゼ", "ゾ", "ダ", "ヂ", "ヅ", "デ",
    "ド", "バ", "ビ", "ブ", "ベ", "ボ", "パ", "ピ", "プ", "ペ", "ポ", "ァ", "ィ", "ゥ", "ェ", "ォ", "ッ", "ャ", "ュ", "ョ",
    "ヮ", "ヰ", "ヱ", "ヲ", "ヴ", "ヵ", "ヶ", "ー", "、", "。", "「", "」", "・", "゜", "゛"};
constexpr const char* kHalf[] = {
    "ｱ", "ｲ", "ｳ", "ｴ", "ｵ", "ｶ", "ｷ", "ｸ", "ｹ", "ｺ", "ｻ", "ｼ", "ｽ", "ｾ", "ｿ", "ﾀ", "ﾁ", "ﾂ", "ﾃ", "ﾄ",
    "ﾅ", "ﾆ", "ﾇ", "ﾈ", "ﾉ", "ﾊ", "ﾋ", "ﾌ", "ﾍ", "ﾎ", "ﾏ", "ﾐ", "ﾑ", "ﾒ", "ﾓ", "ﾔ", "ﾕ", "ﾖ", "ﾗ", "ﾘ",
    "ﾙ", "ﾚ", "ﾛ", "ﾜ", "ｦ", "ﾝ", "ｶﾞ", "ｷﾞ", "ｸﾞ", "ｹﾞ", "ｺﾞ", "ｻﾞ", "ｼﾞ", "ｽﾞ", "ｾﾞ", "ｿﾞ", "ﾀﾞ", "ﾁﾞ", "ﾂﾞ", "ﾃﾞ",
    "ﾄﾞ", "ﾊﾞ", "ﾋﾞ", "ﾌﾞ", "ﾍﾞ", "ﾎﾞ", "ﾊﾟ", "ﾋﾟ", "ﾌﾟ", "ﾍﾟ", "ﾎﾟ", "ｧ", "ｨ", "ｩ", "ｪ", "ｫ", "ｯ", "ｬ", "ｭ", "ｮ",
    "ﾜ", "ｲ", "ｴ", "ｦ", "ｳﾞ", "ｶ", "ｹ", "ｰ", "､", "｡", "｢", "｣", "･", "ﾟ", "ﾞ"};
static_assert(std::size(kFull) == 95 && std::size(kHalf) == 95);

// Full-width ASCII: U+FF01 on, except where Shift_JIS pairs a character with a
// more common full-width one.
struct AsciiException {
    char ascii;
    const char* full;
};
constexpr AsciiException kAsciiExceptions[] = {{'\'', "’"}, {'"', "”"}, {'\\', "￥"}, {'~', "￣"}};

std::string inForm(std::string_view utf8, MemoryForm form) {
    return form == MemoryForm::Utf8 ? std::string(utf8) : view::convertCodes(utf8, "UTF-8", "CP932");
}

std::string fullWidthUtf8(char c) {
    for (const AsciiException& e : kAsciiExceptions)
        if (e.ascii == c) return e.full;
    const unsigned cp = 0xFF01 + unsigned(c - 0x21);
    return {char(0xE0 | (cp >> 12)), char(0x80 | ((cp >> 6) & 0x3F)), char(0x80 | (cp & 0x3F))};
}

WidthTables build(MemoryForm form) {
    WidthTables t;
    if (form == MemoryForm::SingleByte) return t;  // the system code page holds no such characters
    for (size_t i = 0; i < std::size(kFull); ++i) {
        t.full.push_back(inForm(kFull[i], form));
        t.half.push_back(inForm(kHalf[i], form));
    }
    for (int c = 0x21; c <= 0x7E; ++c) t.wideAscii[size_t(c)] = inForm(fullWidthUtf8(char(c)), form);
    return t;
}
}  // namespace

const WidthTables& WidthTables::of(MemoryForm form) {
    static const WidthTables single = build(MemoryForm::SingleByte);
    static const WidthTables sjis = build(MemoryForm::ShiftJis);
    static const WidthTables utf8 = build(MemoryForm::Utf8);
    return form == MemoryForm::Utf8 ? utf8 : form == MemoryForm::ShiftJis ? sjis : single;
}

std::string_view WidthTables::halfOf(std::string_view c) const {
    for (size_t i = 0; i < full.size(); ++i)
        if (!full[i].empty() && full[i] == c) return half[i];
    return {};
}

std::string_view WidthTables::fullOf(std::string_view c) const {
    for (size_t i = 0; i < half.size(); ++i)
        if (!half[i].empty() && half[i] == c) return full[i];
    return {};
}

char WidthTables::asciiOf(std::string_view c) const {
    for (int a = 0x21; a <= 0x7E; ++a)
        if (!wideAscii[size_t(a)].empty() && wideAscii[size_t(a)] == c) return char(a);
    return 0;
}

}  // namespace tirn::editing
