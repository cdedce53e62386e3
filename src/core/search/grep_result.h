// One result line of find in files: the file name (quoted when it holds a
// blank, a quote or a tag separator), the line number and the line's text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/document/char_step.h"

namespace tirn::search {

inline constexpr size_t kResultCopyBytes = 512;   // bytes of the line looked at
inline constexpr size_t kResultTextBytes = 230;   // bytes of it written

// The text shown for a matching line: at most 512 bytes with zero bytes as
// "@", cut to 230 bytes on a character boundary of its memory form.
std::string resultText(std::string_view line, MemoryForm form);

// "name(12): text\n", or "\"my name\"(12): text\n". `name` and `text` are in
// the same code as the result.
std::string resultLine(std::string_view name, uint64_t lineNo, std::string_view text);

// Whether a name must be quoted for the tag jump to read it back whole.
bool nameNeedsQuotes(std::string_view name);

}  // namespace tirn::search
