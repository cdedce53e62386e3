// The names of all command ids, made from commands.def: code names a command
// as CommandId::SaveFile; the number only crosses key files, scripts and menus' data.
#pragma once

#include <cstdint>

namespace tirn::commands {

enum class CommandId : uint16_t {
    None = 0,
#define TIRN_COMMAND(name, id, handler, key1, key2) name = id,
#define TIRN_MENU_ID(name, id) name = id,
#include "core/commands/commands.def"
};

// The number a key file, a script's COMMAND or a menu item's data holds.
constexpr uint16_t commandNumber(CommandId id) { return static_cast<uint16_t>(id); }
constexpr CommandId commandFromNumber(int number) { return static_cast<CommandId>(static_cast<uint16_t>(number)); }

// A numbered family of ids (Help1..Help10, the recent-file list): members
// follow `first` one by one up to `last`.
struct CommandRange {
    CommandId first;
    CommandId last;

    constexpr int size() const { return commandNumber(last) - commandNumber(first) + 1; }
    constexpr bool contains(CommandId id) const {
        return commandNumber(id) >= commandNumber(first) && commandNumber(id) <= commandNumber(last);
    }
    // The 0-based place of a member, and the member at a place.
    constexpr int indexOf(CommandId id) const { return commandNumber(id) - commandNumber(first); }
    constexpr CommandId at(int index) const { return commandFromNumber(commandNumber(first) + index); }
};

inline constexpr CommandRange kUserMenuCommands{CommandId::Menu1, CommandId::Menu5};
inline constexpr CommandRange kUserHelpCommands{CommandId::Help1, CommandId::Help10};
inline constexpr CommandRange kAddinCommands{CommandId::Addin0, CommandId::AddinF};
inline constexpr CommandRange kFunctionKeyCommands{CommandId::FunctionKey1, CommandId::FunctionKey12};
inline constexpr CommandRange kUserFileTypeCommands{CommandId::UserFileType1, CommandId::UserFileType10};
inline constexpr CommandRange kRecentFolderCommands{CommandId::RecentFolder1, CommandId::RecentFolder10};
inline constexpr CommandRange kRecentFileCommands{CommandId::RecentFile1, CommandId::RecentFile16};

}  // namespace tirn::commands
