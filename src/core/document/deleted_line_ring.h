// The ring of the last 128 deleted lines, shared by all documents: deleting a
// line pushes the block itself; popping re-links it into a document.
#pragma once

#include <array>
#include <cstddef>

#include "core/document/line_list.h"

namespace tirn {

class DeletedLineRing {
public:
    static constexpr size_t kSlots = 128;

    // Process-wide rings die with the heap at exit; nothing to free then.
    ~DeletedLineRing() = default;

    // Takes an unlinked line; the oldest line is freed when the ring is full.
    void push(Line* line);
    // Links the most recently pushed line into `list` before `before` (at the
    // end when before is null) and returns it; nullptr when the slot is empty.
    Line* pop(LineList& list, Line* before);
    // Frees every line held.
    void clear();
    // Forgets every line without freeing it (the heap is being reset).
    void forget() { slots_.fill(nullptr); top_ = 0; }

    size_t size() const;

private:
    std::array<Line*, kSlots> slots_{};
    size_t top_ = 0;
};

// The process-wide ring.
DeletedLineRing& deletedLineRing();

}  // namespace tirn
