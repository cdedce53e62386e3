// Building the auto-format character sets and looking characters up in them.
#include "core/editing/format/format_sets.h"

namespace tirn::editing {

namespace {

bool member(const view::CharSet& single, const view::CharSet& wide, std::string_view text, size_t pos, size_t len) {
    if (pos >= text.size()) return false;
    if (len <= 1) return single.hasByte(uint8_t(text[pos]));
    return wide.hasWide(view::packChar(text, pos, len));
}

}  // namespace

FormatSets FormatSets::build(const view::CharSetTexts& t, MemoryForm form) {
    FormatSets s;
    static_cast<view::BreakRules&>(s) = view::BreakRules::build(t, form);
    s.form = form;
    return s;
}

bool FormatSets::mustNotEndLine(std::string_view text, size_t pos, size_t len) const {
    return member(ankOida, dbcsOida, text, pos, len);
}

bool FormatSets::mayHang(std::string_view text, size_t pos, size_t len) const {
    return member(ankBura, dbcsBura, text, pos, len);
}

bool FormatSets::isCaption(std::string_view text, size_t pos, size_t len) const {
    return member(ankCaption, dbcsCaption, text, pos, len);
}

}  // namespace tirn::editing
