// Building and looking up the view's character sets.
#include "core/view/char_sets.h"

#include <algorithm>
#include <optional>

#include "core/platform/code_page.h"

namespace tirn::view {

bool CharSet::holdsWide(uint32_t packed) const {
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
    filter_[filterBit(packed)] = true;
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
// others into `wide` (which may be the same set). Each character is converted
// on its own, so one that the form cannot hold is left out alone.
void fill(std::string_view utf8, TextForm form, CharSet& single, CharSet& wide) {
    // Leading white space is not part of a set.
    while (!utf8.empty() && (utf8.front() == ' ' || utf8.front() == '\t')) utf8.remove_prefix(1);
    std::optional<CodePageConverter> conv;
    if (form != TextForm::Utf8) conv.emplace(form == TextForm::ShiftJis ? 932 : 1252);
    std::string held;
    for (size_t p = 0; p < utf8.size();) {
        const size_t n = std::max<size_t>(1, charLength(utf8, p, TextForm::Utf8));
        const std::string_view one = utf8.substr(p, n);
        p += n;
        held.clear();
        if (!conv) held = one;
        else if (conv->fromUtf8(one, held) != 0) continue;
        if (held.empty()) continue;
        const CharUnit u = charAt(form, held, 0);
        if (u.length != held.size()) continue;  // not one character of the form
        if (u.wide) wide.addWide(packChar(held, 0, u.length));
        else single.addByte(static_cast<uint8_t>(held[0]));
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
    fill(t.ankTitle, form, r.ankCaption, r.dbcsCaption);
    fill(t.dbcsTitle, form, r.dbcsCaption, r.dbcsCaption);
    return r;
}

bool isCaptionLine(std::string_view text, TextForm form, const BreakRules& rules) {
    size_t p = 0;
    while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) ++p;
    if (p >= text.size() || text[p] == '\n') return false;
    const CharUnit u = charAt(form, text, p);
    if (u.wide) return rules.dbcsCaption.has(text, p, u);
    const size_t next = p + 1;
    return rules.ankCaption.has(text, p, u) && next < text.size() && (text[next] == ' ' || text[next] == '\t');
}

}  // namespace tirn::view
