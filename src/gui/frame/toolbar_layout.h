// The five toolbars as data: title, settings that show them, and each
// button's command id with the icon-theme name it looks for.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/commands/command_id.h"

namespace tirn::gui {

struct ToolButtonDef {
    commands::CommandId commandId;
    std::string_view iconName;  // freedesktop icon name; a drawn fallback otherwise
};

struct ToolBarDef {
    std::string_view objectName;  // also the key of its saved dock state
    int titleId;                  // string-table number of the title
    std::vector<ToolButtonDef> buttons;
};

// File, Edit, Find, Tool, Window: 18, 32, 21, 17 and 21 buttons.
const std::vector<ToolBarDef>& toolBarLayout();

// The File toolbar's About button shows the status indicator.
inline constexpr commands::CommandId kStatusIndicatorButton = commands::CommandId::AppAbout;

}  // namespace tirn::gui
