// The user menus as the main window shows them: each item of the data file
// with the command id its name has in the command table.
#include "gui/app/user_menu_source.h"

#include "core/app/ansi_text.h"
#include "gui/app/qt_text.h"

namespace tirn::gui {

std::vector<std::pair<QString, uint16_t>> userMenuItems(const std::vector<userdata::UserMenuItem>& items,
                                                        const commands::CommandTable& table, int ansiCodePage) {
    std::vector<std::pair<QString, uint16_t>> out;
    out.reserve(items.size());
    for (const userdata::UserMenuItem& item : items) {
        if (item.separator) {
            out.emplace_back(QString(), kUserMenuSeparator);
            continue;
        }
        // The view id when the row has one, else its frame id.
        const int row = table.findByName(item.command);
        const uint16_t id = row < 0 ? 0 : table.row(size_t(row)).id();
        out.emplace_back(toQ(ansiToUtf8(item.caption, ansiCodePage)), id);
    }
    return out;
}

}  // namespace tirn::gui
