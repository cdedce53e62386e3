// The editing state every window shares: insert or overwrite mode, a lead
// byte waiting for its trail byte, the last time stamp, the step count, the
// memory form of each line on the deleted-line ring, and the box buffer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/document/char_step.h"
#include "core/document/deleted_line_ring.h"
#include "core/editing/clipboard_text.h"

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

    // The box buffer: the rows of the last box copy (no line ends), in the
    // form of the document they came from. Replaced by each box copy.
    struct BoxBuffer {
        std::vector<std::string> rows;
        HeldForm form;
    } box;
};

// The process-wide state.
EditingShared& editingShared();

}  // namespace tirn::editing
