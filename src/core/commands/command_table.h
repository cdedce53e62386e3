// The table of named commands: ids, names, handlers and their key assignments.
// Key lookup, the key file and the two-stroke popup all walk it in row order.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/commands/command_id.h"
#include "core/commands/key_stroke.h"

namespace tirn::commands {

enum class Handler : uint8_t { View, Frame };

struct CommandEntry {
    std::array<KeyStroke, 2> keys;
    CommandId command = CommandId::None;
    Handler handler = Handler::Frame;
    std::string name;

    // The number key files, user menus and scripts know the command by.
    uint16_t id() const { return commandNumber(command); }
    bool isView() const { return handler == Handler::View; }
    bool hasKey(KeyStroke k) const { return !k.isNone() && (keys[0] == k || keys[1] == k); }
};

// The default rows of commands.def, in order: name, id, handler and the
// default keys as they are written in key files.
struct CommandDefinition {
    std::string_view name;
    CommandId id;
    Handler handler;
    std::string_view key1, key2;
};
const std::vector<CommandDefinition>& commandDefinitions();

// Commands that begin a group of the table (two-stroke popup, key page).
const std::vector<std::string_view>& groupStartNames();

inline constexpr size_t kMaxPrefixes = 10;

class CommandTable {
public:
    // The table with the default keys and the default prefixes K, O and Q.
    CommandTable();

    size_t size() const { return rows_.size(); }
    const CommandEntry& row(size_t i) const { return rows_[i]; }
    CommandEntry& row(size_t i) { return rows_[i]; }
    const std::vector<CommandEntry>& rows() const { return rows_; }

    int findByName(std::string_view name) const;
    int findById(CommandId id) const;
    int findByKey(KeyStroke key) const;
    // Every row holding the key, in table order.
    std::vector<int> findAllByKey(KeyStroke key) const;
    std::string keyToCommandName(KeyStroke key) const;

    // Two-stroke prefix letters in slot order (at most 10, used slots only).
    const std::string& prefixes() const { return prefixes_; }
    // Keeps only letters 0x40..0x5F, at most ten.
    void setPrefixes(std::string_view letters);
    bool isPrefix(uint8_t code) const;

    bool isGroupStart(size_t row) const;

private:
    std::vector<CommandEntry> rows_;
    std::string prefixes_;
};

// The prompt (status-bar text) and the short name (tooltip, popup text) of a
// command id in the current language; empty when the id has none.
std::string_view commandPrompt(CommandId id);
std::string_view commandShortName(CommandId id);

// The ids that end the program; a script calling one of them must stop.
bool isExitCommand(CommandId id);

}  // namespace tirn::commands
