// The rules for giving a command a key: other commands holding the same
// stroke are offered for removal one by one, and a command holds at most two.
#pragma once

#include "core/commands/command_table.h"

namespace tirn {
class Host;
}

namespace tirn::commands {

// Stores `key` in keys[slot] of `row` after asking, for every other row holding
// the stroke, whether to remove it there (string 20, Yes/No).
void assignKey(CommandTable& table, size_t row, int slot, KeyStroke key, Host& host);

// "add" of the key page: the first free slot; false when both slots are taken.
bool addKey(CommandTable& table, size_t row, KeyStroke key, Host& host);

// "delete" of the key page: removes the key in `slot`; a remaining key moves
// to the first slot so the list shows no gap.
void removeKey(CommandTable& table, size_t row, int slot);

}  // namespace tirn::commands
