// Large strings on huge pages: madvise on the part of the new room that whole
// pages cover.
#include "core/platform/large_buffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace tirn {

void reserveLarge(std::string& text, size_t bytes) {
    if (bytes <= text.capacity()) return;
    text.reserve(bytes);
    if (bytes < kLargeBufferBytes) return;
    static const auto page = uintptr_t(::sysconf(_SC_PAGESIZE));
    // Only the room past the contents: its pages have not been touched yet.
    const auto from = (reinterpret_cast<uintptr_t>(text.data() + text.size()) + page - 1) & ~(page - 1);
    const auto to = reinterpret_cast<uintptr_t>(text.data() + text.capacity()) & ~(page - 1);
    // Only advice: without huge pages the string works as before.
    if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

std::string copyLarge(const std::string& text) {
    std::string out;
    reserveLarge(out, text.size());
    out.assign(text);
    return out;
}

}  // namespace tirn
