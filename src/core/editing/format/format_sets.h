// The line-breaking and caption character sets of auto-formatting, held in one
// document's memory form: the view's break rules, with the form they were built for.
#pragma once

#include <string_view>

#include "core/document/char_step.h"
#include "core/view/char_sets.h"

namespace tirn::editing {

struct FormatSets : view::BreakRules {
    MemoryForm form = MemoryForm::SingleByte;

    static FormatSets build(const view::CharSetTexts& texts, MemoryForm form);

    // Membership of the character at pos (len bytes) of text.
    bool mustNotEndLine(std::string_view text, size_t pos, size_t len) const;
    bool mayHang(std::string_view text, size_t pos, size_t len) const;
    bool isCaption(std::string_view text, size_t pos, size_t len) const;
};

}  // namespace tirn::editing
