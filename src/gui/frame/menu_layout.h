// The menu bar's structure as one table: top menus, popups, items with their
// command ids, separators and the named places where dynamic items go.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/commands/command_id.h"

namespace tirn::gui {

struct MenuEntry {
    enum class Kind { Menu, SubMenu, End, Separator, Item, Dynamic };
    Kind kind;
    int textId;             // string-table number of the caption
    commands::CommandId commandId;  // items only
    std::string_view name;  // dynamic parts: "newtypes", "folders", "recentfiles",
                            // "charactercodes", "returncodes", "addins", "windows", "help"
};

const std::vector<MenuEntry>& menuLayout();

}  // namespace tirn::gui
