// A search string as the dialogs, histories and messages show it: control
// characters and backslashes written as escapes, at most 255 bytes.
#pragma once

#include <string>
#include <string_view>

#include "core/document/char_step.h"

namespace tirn::search {

// `escapeHigh`: bytes from 0x80 are written as \xHH too (a Shift_JIS system
// showing the text of a document in another code).
std::string displayPattern(std::string_view text, MemoryForm form, bool escapeHigh = false);

}  // namespace tirn::search
