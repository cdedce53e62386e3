// A table that maps commands to the member functions that carry them out, and
// its lookup: the view, the editor and the edit widget each keep one.
#pragma once

#include <cstddef>

#include "core/commands/command_id.h"

namespace tirn::commands {

template <typename Owner>
struct MethodCommand {
    CommandId id;
    bool (Owner::*run)();
};

// The table's row for `id`, or null.
template <typename Owner, size_t N>
constexpr const MethodCommand<Owner>* findMethodCommand(const MethodCommand<Owner> (&table)[N], CommandId id) {
    for (const MethodCommand<Owner>& c : table)
        if (c.id == id) return &c;
    return nullptr;
}

}  // namespace tirn::commands
