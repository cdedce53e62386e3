// Texts typed in UTF-8 (patterns, replacements) in the memory form of a document.
#pragma once

#include <string>
#include <string_view>

#include "core/document/char_step.h"

namespace tirn::search {

// UTF-8 text in a memory form (the code page `codePage` for the single-byte
// form, 932 for Shift_JIS). False when the form cannot hold every character:
// such a pattern finds nothing, rather than something else through a "?".
bool textInForm(std::string_view utf8, MemoryForm form, int codePage, std::string& out);

// Text of a memory form in UTF-8 (characters that do not convert are left out).
std::string textToUtf8(std::string_view text, MemoryForm form, int codePage);

}  // namespace tirn::search
