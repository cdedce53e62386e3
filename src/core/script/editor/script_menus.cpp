// The popup menus a script builds, by handle.
#include "core/script/editor/script_menus.h"

namespace tirn::script::editor {

// Handles count up from next_, which starts at 0x1000, so the first menu is 0x1000 and the next
// 0x1001; the kMaxMenus check comes first, so a full table uses up no number.
int32_t ScriptMenus::create() {
    if (menus_.size() >= kMaxMenus) return 0;
    // Handles are never reused while the editor runs, so a discarded one stays bad.
    if (next_ >= 0x7FFFFFF0) return 0;
    const int32_t handle = next_++;
    // operator[] puts an empty row list under the new handle, so add() and rows() find it at once.
    menus_[handle];
    return handle;
}

int32_t ScriptMenus::add(int32_t menu, std::string text, int32_t id) {
    auto it = menus_.find(menu);
    if (it == menus_.end()) return 0;
    if (id == 0) {
        // A submenu is a menu of its own, so it counts against kMaxMenus; a refused create() makes
        // the whole add fail with 0.
        const int32_t sub = create();
        if (!sub) return 0;
        menus_[menu].push_back({MenuRow::Submenu, std::move(text), sub});
        return sub;
    }
    if (id == -1 || id == 65535) {
        it->second.push_back({MenuRow::Separator, {}, 0});
        return 1;
    }
    it->second.push_back({MenuRow::Item, std::move(text), id});
    return 1;
}

std::string ScriptMenus::itemText(int32_t menu, int32_t id) const {
    const std::vector<MenuRow>* list = rows(menu);
    if (!list) return {};
    for (const MenuRow& r : *list)
        if (r.kind == MenuRow::Item && r.id == id) return r.text;
    for (const MenuRow& r : *list) {
        // A row naming its own menu is skipped, so that loop cannot recurse forever; the menu's
        // own items are searched before any submenu, depth first.
        if (r.kind != MenuRow::Submenu || r.id == menu) continue;
        if (std::string t = itemText(r.id, id); !t.empty()) return t;
    }
    return {};
}

void ScriptMenus::discard(int32_t menu) {
    auto it = menus_.find(menu);
    if (it == menus_.end()) return;
    // The rows are moved out and the entry erased before the recursion, so a submenu that leads
    // back to an erased menu meets an unknown handle and stops.
    const std::vector<MenuRow> list = std::move(it->second);
    menus_.erase(it);
    for (const MenuRow& r : list)
        if (r.kind == MenuRow::Submenu) discard(r.id);
}

const std::vector<MenuRow>* ScriptMenus::rows(int32_t menu) const {
    auto it = menus_.find(menu);
    return it == menus_.end() ? nullptr : &it->second;
}

}  // namespace tirn::script::editor
