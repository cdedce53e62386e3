// The menu bar's structure as one table: top menus, popups, items with their
// command ids, separators and the named places where dynamic items go.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tirn::gui {

struct MenuEntry {
    enum class Kind { Menu, SubMenu, End, Separator, Item, Dynamic };
    Kind kind;
    int textId;             // string-table number of the caption
    uint16_t commandId;     // items only
    std::string_view name;  // dynamic parts: "newtypes", "folders", "recentfiles",
                            // "charactercodes", "returncodes", "addins", "windows", "help"
};

const std::vector<MenuEntry>& menuLayout();

// Ids that only the menus and bars send (not rows of the command table).
enum FrameOnlyId : uint16_t {
    IdAppAbout = 57664,
    IdViewToolbars = 59392,
    IdViewStatusBar = 59393,
    IdViewFunctionKeys = 127,
    IdTrayExit = 32814,
    IdReloadSettings = 1038,  // read the INI again and rebuild the bars
    IdFunctionKey1 = 128,     // 128..139 press F1..F12 on the function-key bar
    IdRecentFolder1 = 173,    // 173..182
    IdUserFileType1 = 150,    // 150..159
    IdRecentFile1 = 57616,    // 57616..57631: the recent-file list
};

}  // namespace tirn::gui
