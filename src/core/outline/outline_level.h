// The outline depth of a heading line: its indentation and the numbering
// prefixes ("1.", "1.2 ", "a.", full-width "１．", "§1.") in front of its text.
#pragma once

#include <string_view>

#include "core/document/char_step.h"

namespace tirn::outline {

// `content` is the line without its end, in the memory form `form`; a tab
// reaches the next multiple of `tabWidth`. `japaneseCodePage` (932) lets the
// section sign "§" stand before a number.
int outlineLevel(std::string_view content, int tabWidth, MemoryForm form, bool japaneseCodePage);

}  // namespace tirn::outline
