// The editing state every window shares: insert or overwrite mode, a lead
// byte waiting for its trail byte, the last time stamp, the step count, and the
// memory form of each line on the deleted-line ring.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/document/char_step.h"
#include "core/document/deleted_line_ring.h"

namespace tirn::editing {

struct EditingShared {
    bool insertMode = true;        // from InsertMode; toggled by ModeInsert
    bool insertModeLoaded = false; // InsertMode has been read
    uint8_t pendingLead = 0;       // typing: lead byte of a double-byte character
    uint8_t stringPendingLead = 0; // string insertion: a lead byte cut off at the end
    std::string timeStamp;         // the last text TimeStamp built
    int stepCount = 1;             // the last count of the step dialog

    // The ring is shared by documents of both memory forms; a popped line is
    // converted when it lands in the other form. Each deleted line's form is
    // noted here by its block, round-robin like the ring itself.
    struct RingEntry {
        const Line* line = nullptr;
        MemoryForm form = MemoryForm::SingleByte;
    };
    std::array<RingEntry, DeletedLineRing::kSlots> ringForms{};
    size_t ringNext = 0;
};

// The process-wide state.
EditingShared& editingShared();

}  // namespace tirn::editing
