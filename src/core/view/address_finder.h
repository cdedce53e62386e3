// Finding web addresses and e-mail addresses in a line, for colouring and for
// the URL commands.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/document/char_step.h"

namespace tirn::view {

struct AddressMatch {
    size_t length = 0;     // 0: no address starts here
    bool email = false;
};

// The address starting at text[pos], if any. Bytes of 0x80 and above never start one.
AddressMatch addressAt(std::string_view text, size_t pos);

struct AddressSpan {
    size_t start = 0, length = 0;
    bool email = false;
};

// The address that contains pos, scanning the line from its start; length 0 when none.
AddressSpan addressAround(std::string_view line, size_t pos, MemoryForm form);

}  // namespace tirn::view
