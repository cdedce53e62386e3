// The popup menus a script builds (NEWMENU, ADDMENUITEM, GETMENUITEM,
// DISCARDMENU): rows kept by handle until the script discards them; the
// window only shows them (DOMENU).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/script/editor/script_window.h"

namespace tirn::script::editor {

class ScriptMenus {
public:
    // At most this many menus live at once: a script that never discards its
    // menus cannot eat the editor's memory.
    static constexpr size_t kMaxMenus = 4096;

    // A new empty menu; 0 when too many are alive.
    int32_t create();
    // Id 0 adds a submenu and returns its handle; -1 or 65535 a separator;
    // otherwise an item with that id. 0 for a bad menu handle.
    int32_t add(int32_t menu, std::string text, int32_t id);
    // The text of the first item with that id, here or in a submenu; "" when none.
    std::string itemText(int32_t menu, int32_t id) const;
    // Discards a menu with its submenus; unknown handles are ignored.
    void discard(int32_t menu);
    // The rows of a menu, null for a bad handle.
    const std::vector<MenuRow>* rows(int32_t menu) const;

private:
    std::map<int32_t, std::vector<MenuRow>> menus_;
    int32_t next_ = 0x1000;
};

}  // namespace tirn::script::editor
