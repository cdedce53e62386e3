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

    // Membership of the character at pos (len bytes) of text. Inline: the wrap
    // asks about every character it writes.
    bool mustNotEndLine(std::string_view text, size_t pos, size_t len) const {
        return member(ankOida, dbcsOida, text, pos, len);
    }
    bool mayHang(std::string_view text, size_t pos, size_t len) const {
        return member(ankBura, dbcsBura, text, pos, len);
    }
    bool isCaption(std::string_view text, size_t pos, size_t len) const {
        return member(ankCaption, dbcsCaption, text, pos, len);
    }

private:
    static bool member(const view::CharSet& single, const view::CharSet& wide, std::string_view text, size_t pos,
                       size_t len) {
        if (pos >= text.size()) return false;
        if (len <= 1) return single.hasByte(uint8_t(text[pos]));
        return wide.hasWide(view::packChar(text, pos, len));
    }
};

}  // namespace tirn::editing
