// Room for tens of megabytes of text in one string, asked of the system as
// huge pages: filling it then costs one page fault per 2 MB, not one per 4 KB.
#pragma once

#include <cstddef>
#include <string>

namespace tirn {

// Below this a string takes ordinary pages.
inline constexpr size_t kLargeBufferBytes = size_t(4) << 20;

// Reserves room for `bytes` in `text` (which keeps its contents); large room
// is marked for huge pages before anything is written into it.
void reserveLarge(std::string& text, size_t bytes);

// A copy of `text` in such a string.
std::string copyLarge(const std::string& text);

}  // namespace tirn
