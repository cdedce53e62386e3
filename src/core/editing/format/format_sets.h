// The line-breaking and caption character sets of auto-formatting, held in one
// document's memory form: built once per form from the settings' texts.
#pragma once

#include <string_view>

#include "core/document/char_step.h"
#include "core/view/char_sets.h"

namespace tirn::editing {

struct FormatSets {
    view::CharSet ankOida, ankBura, dbcsOida, dbcsBura, ankTitle, dbcsTitle;
    MemoryForm form = MemoryForm::SingleByte;

    // Characters a form cannot hold are left out of its sets. In UTF-8 a
    // non-ASCII member of a single-byte set (half-width kana) is a multi-byte
    // character there, so it joins the matching double-byte set.
    static FormatSets build(const view::CharSetTexts& texts, MemoryForm form);

    // Membership of the character at pos (len bytes) of text.
    bool mustNotEndLine(std::string_view text, size_t pos, size_t len) const;
    bool mayHang(std::string_view text, size_t pos, size_t len) const;
    bool isCaption(std::string_view text, size_t pos, size_t len) const;
};

}  // namespace tirn::editing
