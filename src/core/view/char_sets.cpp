// Building and looking up the view's character sets.
#include "core/view/char_sets.h"

#include <algorithm>

#include "core/view/code_convert.h"

namespace tirn::view {

bool CharSet::hasWide(uint32_t packed) const {
    return std::binary_search(wide_.begin(), wide_.end(), packed);
}

bool CharSet::has(std::string_view text, size_t pos, const CharUnit& unit) const {
    if (pos >= text.size()) return false;
    if (!unit.wide) return hasByte(static_cast<uint8_t>(text[pos]));
    return hasWide(packChar(text, pos, unit.length));
}

void CharSet::addWide(uint32_t packed) {
    auto it = std::lower_bound(wide_.begin(), wide_.end(), packed);
    if (it == wide_.end() || *it != packed) wide_.insert(it, packed);
}

const CharSetTexts& defaultCharSetTexts(bool japanese) {
    // The English double-byte sets are empty: nothing double-byte breaks specially.
    static const CharSetTexts english{
        "\"'/+*-=|~`,.!;:[]{}()<>?", "", "([{", ")]},.", "", "", "*-\u00A5", ""};
    static const CharSetTexts japaneseTexts{
        "\"'/+*-=|~\uFF65`,.?!;:\uFF64\uFF61[]{}()\uFF62\uFF63<>",
        "、。，．・：；？！゛゜´｀¨＾￣＿―‐／＼＋＊＝～∥｜…‥‘’“”（）〔〕［］｛｝〈〉《》「」『』【】≪≫",
        "([{\uFF62",
        ")]},.\uFF9F\uFF9E\uFF63\uFF64\uFF61",
        "（［｛「〔《『【〈≪‘“",
        "、。，．？！゛゜…‥’”）〕］｝〉》」』】≫ぁぃぅぇぉっゃゅょァィゥェォッャュョ",
        "*-\uFF65",
        "＊・＃§□■◇◆○●◎☆★※△▲▽▼①②③④⑤⑥⑦⑧⑨⑩⑪⑫⑬⑭⑮⑯⑰⑱⑲⑳ⅠⅡⅢⅣⅤⅥⅦⅧⅨⅩ"};
    return japanese ? japaneseTexts : english;
}

namespace {

// Fills a pair of sets from one text: single characters into `single`, the
// others into `wide` (which may be the same set).
void fill(std::string_view utf8, TextForm form, CharSet& single, CharSet& wide) {
    // Leading white space is not part of a set.
    while (!utf8.empty() && (utf8.front() == ' ' || utf8.front() == '\t')) utf8.remove_prefix(1);
    std::string text;
    switch (form) {
        case TextForm::Utf8: text = std::string(utf8); break;
        case TextForm::ShiftJis: text = convertCodes(utf8, "UTF-8", "CP932"); break;
        case TextForm::SingleByte: text = convertCodes(utf8, "UTF-8", "CP1252"); break;
    }
    for (size_t p = 0; p < text.size();) {
        const CharUnit u = charAt(form, text, p);
        if (u.wide) wide.addWide(packChar(text, p, u.length));
        else single.addByte(static_cast<uint8_t>(text[p]));
        p += u.length;
    }
}

}  // namespace

BreakRules BreakRules::build(const CharSetTexts& t, TextForm form) {
    BreakRules r;
    fill(t.ankBura, form, r.ankBura, r.dbcsBura);
    fill(t.dbcsBura, form, r.dbcsBura, r.dbcsBura);
    fill(t.ankOida, form, r.ankOida, r.dbcsOida);
    fill(t.dbcsOida, form, r.dbcsOida, r.dbcsOida);
    fill(t.ankDelimiter, form, r.ankDelimiter, r.dbcsDelimiter);
    fill(t.dbcsDelimiter, form, r.dbcsDelimiter, r.dbcsDelimiter);
    return r;
}

}  // namespace tirn::view
