// The deleted-line ring.
#include "core/document/deleted_line_ring.h"

#include "core/document/line_heap.h"

namespace tirn {

DeletedLineRing& deletedLineRing() {
    static DeletedLineRing ring;
    return ring;
}

// top_ is the slot the next push writes; once 128 pushes have wrapped it round, that slot holds
// the oldest line, which is freed before being overwritten.
void DeletedLineRing::push(Line* line) {
    if (slots_[top_]) lineHeap().free(slots_[top_]);
    slots_[top_] = line;
    top_ = (top_ + 1) % kSlots;
}

// The newest line sits one slot behind top_; moving top_ back to that slot lets the next push
// refill it.
Line* DeletedLineRing::pop(LineList& list, Line* before) {
    size_t slot = (top_ + kSlots - 1) % kSlots;
    Line* line = slots_[slot];
    if (!line) return nullptr;
    slots_[slot] = nullptr;
    top_ = slot;
    list.insertBefore(line, before);
    return line;
}

void DeletedLineRing::clear() {
    for (Line*& l : slots_) {
        if (l) lineHeap().free(l);
        l = nullptr;
    }
    top_ = 0;
}

// Counts the occupied slots, because top_ alone cannot tell a full ring from an empty one.
size_t DeletedLineRing::size() const {
    size_t n = 0;
    for (Line* l : slots_) n += l != nullptr;
    return n;
}

}  // namespace tirn
