// Building the auto-format character sets and looking characters up in them.
#include "core/editing/format/format_sets.h"

#include "core/view/code_convert.h"

namespace tirn::editing {

namespace {

const char* codeNameOf(MemoryForm form) {
    switch (form) {
        case MemoryForm::ShiftJis: return "CP932";
        case MemoryForm::SingleByte: return "CP1252";
        case MemoryForm::Utf8: break;
    }
    return "UTF-8";
}

// Fills `single` with one-byte members and `wide` with the others, converting
// one character at a time so that a character the form lacks drops alone.
void fill(std::string_view utf8, MemoryForm form, view::CharSet& single, view::CharSet& wide) {
    while (!utf8.empty() && (utf8.front() == ' ' || utf8.front() == '\t')) utf8.remove_prefix(1);
    for (size_t p = 0; p < utf8.size();) {
        const size_t n = std::max<size_t>(1, charLength(utf8, p, MemoryForm::Utf8));
        const std::string_view one = utf8.substr(p, n);
        p += n;
        const std::string held = form == MemoryForm::Utf8 ? std::string(one) : view::convertCodes(one, "UTF-8", codeNameOf(form));
        if (held.empty()) continue;
        const size_t len = std::max<size_t>(1, charLength(held, 0, form));
        if (len != held.size()) continue;  // not one character of the form
        if (len == 1) single.addByte(uint8_t(held[0]));
        else wide.addWide(view::packChar(held, 0, len));
    }
}

bool member(const view::CharSet& single, const view::CharSet& wide, std::string_view text, size_t pos, size_t len) {
    if (pos >= text.size()) return false;
    if (len <= 1) return single.hasByte(uint8_t(text[pos]));
    return wide.hasWide(view::packChar(text, pos, len));
}

}  // namespace

FormatSets FormatSets::build(const view::CharSetTexts& t, MemoryForm form) {
    FormatSets s;
    s.form = form;
    fill(t.ankOida, form, s.ankOida, s.dbcsOida);
    fill(t.dbcsOida, form, s.dbcsOida, s.dbcsOida);
    fill(t.ankBura, form, s.ankBura, s.dbcsBura);
    fill(t.dbcsBura, form, s.dbcsBura, s.dbcsBura);
    fill(t.ankTitle, form, s.ankTitle, s.dbcsTitle);
    fill(t.dbcsTitle, form, s.dbcsTitle, s.dbcsTitle);
    return s;
}

bool FormatSets::mustNotEndLine(std::string_view text, size_t pos, size_t len) const {
    return member(ankOida, dbcsOida, text, pos, len);
}

bool FormatSets::mayHang(std::string_view text, size_t pos, size_t len) const {
    return member(ankBura, dbcsBura, text, pos, len);
}

bool FormatSets::isCaption(std::string_view text, size_t pos, size_t len) const {
    return member(ankTitle, dbcsTitle, text, pos, len);
}

}  // namespace tirn::editing
