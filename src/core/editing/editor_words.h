// The word classes the word-deletion commands step by, built for the
// document's memory form from the delimiter sets. Internal to the editor.
#pragma once

#include <string_view>

#include "core/view/word_class.h"

namespace tirn::editing {

struct EditorWordClasses {
    view::TextForm form;
    view::BreakRules rules;
    view::Cp932Codes codes;

    EditorWordClasses(const view::CharSetTexts& texts, view::TextForm f)
        : form(f), rules(view::BreakRules::build(texts, f)), codes(f) {}

    int classAt(std::string_view text, size_t pos) {
        const view::CharUnit u = view::charAt(form, text, pos);
        return view::wordClass(text, pos, u, codes.codeOf(text, pos, u), rules);
    }
};

}  // namespace tirn::editing
