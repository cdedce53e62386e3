// Key assignment with the duplicate question.
#include "core/commands/key_assign.h"

#include <string>

#include "core/app/string_table.h"
#include "core/host.h"

namespace tirn::commands {

namespace {
// Ids into the string table read through str(): the duplicate-key question and the title of its
// message box.
constexpr int kDuplicateKeyQuestion = 20;
constexpr int kAppTitle = 90001;
}  // namespace

// A row or slot out of range changes nothing, and a none key asks nothing. Each slot of each other
// row that holds the stroke gets its own Yes/No box, with the other row's name under the question.
// Yes clears that slot; No leaves both rows holding the stroke. The target row's own other slot is
// not checked.
void assignKey(CommandTable& table, size_t row, int slot, KeyStroke key, Host& host) {
    if (row >= table.size() || slot < 0 || slot > 1) return;
    if (!key.isNone()) {
        for (size_t other = 0; other < table.size(); ++other) {
            if (other == row) continue;
            auto& keys = table.row(other).keys;
            for (auto& k : keys) {
                if (k != key) continue;
                std::string text = std::string(str(kDuplicateKeyQuestion)) + "\n\"" +
                                   table.row(other).name + "\"";
                if (host.messageBox(text, str(kAppTitle), MbYesNo | MbIconQuestion) == IdYes)
                    k = kNoKey;
            }
        }
    }
    table.row(row).keys[size_t(slot)] = key;
}

bool addKey(CommandTable& table, size_t row, KeyStroke key, Host& host) {
    if (row >= table.size() || key.isNone()) return false;
    const auto& keys = table.row(row).keys;
    if (keys[0] == key || keys[1] == key) return true;
    // The first free slot: for keys {Ctrl+A, none} this gives 1. When both are taken nothing is
    // asked and the caller gets false.
    int slot = keys[0].isNone() ? 0 : keys[1].isNone() ? 1 : -1;
    if (slot < 0) return false;
    assignKey(table, row, slot, key, host);
    return true;
}

void removeKey(CommandTable& table, size_t row, int slot) {
    if (row >= table.size() || slot < 0 || slot > 1) return;
    auto& keys = table.row(row).keys;
    keys[size_t(slot)] = kNoKey;
    // Closes the gap so a remaining key sits in slot 0: removing slot 0 of {A, B} leaves {B,
    // none}. With both slots empty the swap changes nothing.
    if (keys[0].isNone()) std::swap(keys[0], keys[1]);
}

}  // namespace tirn::commands
