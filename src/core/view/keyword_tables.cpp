// Keyword sets from the keyword file.
#include "core/view/keyword_tables.h"

#include "core/view/code_convert.h"

namespace tirn::view {

Keywords keywordsFrom(const userdata::KeywordTables& tables, const ViewColours& colours, int ansiCodePage,
                      TextForm form) {
    // Any code page other than 932 is read as CP1252, so the keyword file's texts are converted
    // from one of just two encodings.
    const char* codes = ansiCodePage == 932 ? "CP932" : "CP1252";
    auto inForm = [&](const std::string& s) {
        // Only UTF-8 documents get converted copies; every other memory form matches against the
        // file's bytes unchanged.
        return form == TextForm::Utf8 ? convertCodes(s, codes, "UTF-8") : s;
    };
    // Set i is keyword group i, so a pair's group and the document's keyword
    // mask both index sets directly.
    std::array<KeywordSet, userdata::kKeywordGroups> sets;
    for (int g = 0; g < userdata::kKeywordGroups; ++g) {
        const userdata::KeywordGroup& group = tables.groups[size_t(g)];
        sets[size_t(g)].colour = colours.keyword[size_t(g)];
        sets[size_t(g)].colourOn = group.coloured;
        sets[size_t(g)].bold = group.bold;
        sets[size_t(g)].ignoreCase = group.caseInsensitive;
    }
    // A word whose group lies outside 0..kKeywordGroups-1 is dropped instead of indexing past the
    // sets.
    for (const auto& list : tables.lists)
        for (const userdata::Keyword& k : list)
            if (k.group >= 0 && k.group < userdata::kKeywordGroups) sets[size_t(k.group)].words.push_back(inForm(k.word));
    Keywords out;
    // Adding the sets in group order keeps each set's index in Keywords equal to its group number.
    for (auto& s : sets) out.addSet(std::move(s));
    for (const userdata::CommentBlock& b : tables.commentBlocks) {
        // Block pairs with an out-of-range group are skipped in the same way; addPair then drops
        // any pair with an empty begin text.
        if (b.group < 0 || b.group >= userdata::kKeywordGroups) continue;
        out.addPair({inForm(b.begin), inForm(b.end), b.group, b.keywordsColoured, b.keywordsBold});
    }
    return out;
}

}  // namespace tirn::view
