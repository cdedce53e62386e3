// The clipboard history's ring of 32 slots.
#include "core/editing/clipboard_history.h"

namespace tirn::editing {

bool ClipboardHistory::capture(std::string_view text) {
    if (placing || text.empty()) return false;
    if (size() > 0 && entry(0) == text) return false;
    add(text);
    return true;
}

void ClipboardHistory::add(std::string_view text) {
    slots_[next_] = std::string(text);
    next_ = (next_ + 1) % kSlots;
}

bool ClipboardHistory::discardNewest() {
    const size_t newest = (next_ + kSlots - 1) % kSlots;
    if (!slots_[newest]) return false;
    slots_[newest].reset();
    next_ = newest;
    return true;
}

size_t ClipboardHistory::size() const {
    size_t n = 0;
    while (n < kSlots && slots_[slotOf(n)]) ++n;
    return n;
}

const std::string& ClipboardHistory::entry(size_t index) const { return *slots_[slotOf(index)]; }

void ClipboardHistory::replace(size_t index, std::string_view text) {
    if (index < size()) slots_[slotOf(index)] = std::string(text);
}

}  // namespace tirn::editing
