// The editing state every window shares: insert or overwrite mode, a lead
// byte waiting for its trail byte, the last time stamp, the step count, the
// memory form of each line on the deleted-line ring, the box buffer and the
// last clipboard copy in its document's form.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/document/char_step.h"
#include "core/document/deleted_line_ring.h"
#include "core/editing/clipboard_text.h"
#include "core/editing/text_helpers.h"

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

    // The bytes of the last copy to the system clipboard, in the form of the
    // document they came from, kept while the host's clipboard generation
    // shows the clipboard still holds that copy. Kept only when the clipboard's
    // UTF-8 converts back to exactly these bytes, so that a paste into a
    // document of the same form may take them and skip the round trip.
    // The bytes are shared with the undo records of pastes made from them.
    struct HeldCopy {
        std::shared_ptr<const std::string> bytes;
        HeldForm form;
        uint64_t generation = 0;  // 0: nothing held
        // What a paste checks of their lines, noted when they were gathered.
        LineShape shape;
        bool loneLeadAtLineEnd = false;  // a line ends in a lead byte without its trail
    } heldCopy;
};

// The process-wide state.
EditingShared& editingShared();

}  // namespace tirn::editing
