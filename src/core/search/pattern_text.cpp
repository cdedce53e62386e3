// Converting patterns between UTF-8 and a document's memory form.
#include "core/search/pattern_text.h"

#include "core/platform/code_page.h"

namespace tirn::search {
namespace {
// Shift_JIS always uses code page 932 whatever `codePage` holds; any other form uses the page
// given.
int codePageOf(MemoryForm form, int codePage) { return form == MemoryForm::ShiftJis ? 932 : codePage; }
}  // namespace

bool textInForm(std::string_view utf8, MemoryForm form, int codePage, std::string& out) {
    out.clear();
    // The UTF-8 form is copied unchanged, with no conversion or check.
    if (form == MemoryForm::Utf8) {
        out.assign(utf8);
        return true;
    }
    CodePageConverter converter(codePageOf(form, codePage));
    // Succeeds only when fromUtf8 returns 0; any other result makes the caller treat the pattern
    // as unusable.
    return converter.fromUtf8(utf8, out) == 0;
}

std::string textToUtf8(std::string_view text, MemoryForm form, int codePage) {
    if (form == MemoryForm::Utf8) return std::string(text);
    CodePageConverter converter(codePageOf(form, codePage));
    std::string out;
    // The result of toUtf8 is not checked, so whatever it produced is returned.
    converter.toUtf8(text, out);
    return out;
}

}  // namespace tirn::search
