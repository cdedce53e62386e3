// The clipboard history's ring of 32 slots.
#include "core/editing/clipboard_history.h"

namespace tirn::editing {

bool ClipboardHistory::capture(std::string_view text) {
    // Refused before any offer is built.
    if (placing || text.empty()) return false;
    return capture(ClipboardOffer::ready(std::string(text)));
}

bool ClipboardHistory::capture(std::shared_ptr<const ClipboardOffer> offer) {
    if (placing || !offer) return false;
    // Only an offer whose text is already made can be seen to be empty; one not yet made is taken.
    if (offer->made() && offer->utf8().empty()) return false;
    // Only the newest entry is compared, so an older duplicate still gets a new entry.
    if (size() > 0 && slots_[slotOf(0)]->sameText(*offer)) return false;
    add(std::move(offer));
    return true;
}

void ClipboardHistory::add(std::string_view text) { add(ClipboardOffer::ready(std::string(text))); }

void ClipboardHistory::add(std::shared_ptr<const ClipboardOffer> offer) {
    // When all 32 slots are full, this overwrites the oldest entry.
    slots_[next_] = std::move(offer);
    next_ = (next_ + 1) % kSlots;
}

bool ClipboardHistory::discardNewest() {
    // The newest slot is the one before next_; next_ = 0 gives slot 31. Stepping next_ back lets
    // the next add reuse it.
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

const std::string& ClipboardHistory::entry(size_t index) const { return slots_[slotOf(index)]->utf8(); }

std::shared_ptr<const ClipboardOffer> ClipboardHistory::offer(size_t index) const { return slots_[slotOf(index)]; }

void ClipboardHistory::replace(size_t index, std::string_view text) {
    if (index < size()) slots_[slotOf(index)] = ClipboardOffer::ready(std::string(text));
}

std::optional<size_t> ClipboardHistory::indexOf(const std::shared_ptr<const ClipboardOffer>& offer) const {
    // Compares offer pointers, not texts.
    for (size_t index = 0, n = size(); index < n; ++index)
        if (slots_[slotOf(index)] == offer) return index;
    return std::nullopt;
}

}  // namespace tirn::editing
