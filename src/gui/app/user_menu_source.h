// The user menus as the main window shows them: each item of the data file
// with the command id its name has in the command table.
#pragma once

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/app/userdata/data_file.h"
#include "core/commands/command_table.h"

namespace tirn::gui {

// The id a separator item carries.
constexpr uint16_t kUserMenuSeparator = 0xFFFF;

// Captions are code-page bytes; a name the table does not know gets id 0,
// which runs nothing (the item keeps its text for the next save of the file).
std::vector<std::pair<QString, uint16_t>> userMenuItems(const std::vector<userdata::UserMenuItem>& items,
                                                        const commands::CommandTable& table, int ansiCodePage);

}  // namespace tirn::gui
