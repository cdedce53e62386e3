// The five user menus: as a popup at the caret or the pointer (`Menu1`..`Menu5`),
// and on the menu bar with their titles when their Add To Menu Bar flag is set.
#include <QCursor>
#include <QMenu>
#include <QMenuBar>

#include "core/app/ansi_text.h"
#include "core/app/settings.h"
#include "core/commands/command_table.h"
#include "core/platform/system_locale.h"
#include "gui/app/qt_text.h"
#include "gui/frame/main_window.h"

namespace tirn::gui {

namespace {
constexpr uint16_t kSeparatorId = 0xFFFF;
}  // namespace

void MainWindow::fillUserMenu(QMenu& menu, int n) const {
    menu.clear();
    const UserMenu items = userMenus_ ? userMenus_(n) : UserMenu{};
    for (const auto& [caption, id] : items) {
        if (id == kSeparatorId) {
            menu.addSeparator();
            continue;
        }
        QAction* item = menu.addAction(caption);
        item->setData(int(id));
        // A command name the table does not know runs nothing: shown, but greyed.
        item->setEnabled(id != 0);
    }
}

void MainWindow::showUserMenu(int n) {
    QMenu menu(this);
    fillUserMenu(menu, n);
    if (menu.isEmpty()) return;
    // After a mouse click, or with no view, the menu opens at the pointer.
    const uint8_t last = keys_->lastKeyCode();
    const bool atPointer = last == 1 || last == 2 || last == 4 || !activeViewWidget();
    QAction* picked = menu.exec(atPointer ? QCursor::pos() : popupPosition());
    if (picked) router_->executeById(commands::commandFromNumber(picked->data().toInt()));
}

void MainWindow::placeUserMenus() {
    for (QAction* a : userMenuActions_) {
        menuBar()->removeAction(a);
        delete a->menu();
    }
    userMenuActions_.clear();
    const AppSettings& s = context_.settings;
    const int codePage = detectSystemLocale().ansiCodePage;
    for (size_t m = 0; m < s.MenuAdd.size(); ++m) {
        if (!s.MenuAdd[m]) continue;
        const int n = int(m) + 1;
        // An untitled menu goes by its command's name, so it can still be reached.
        QString title = toQ(ansiToUtf8(s.MenuItem[m], codePage));
        if (title.isEmpty()) {
            const int row = context_.commands.findById(commands::kUserMenuCommands.at(int(m)));
            title = row >= 0 ? toQ(context_.commands.row(size_t(row)).name) : QString::number(n);
        }
        auto* menu = new QMenu(title, this);
        menu->setObjectName(QString("UserMenu%1").arg(n));
        connect(menu, &QMenu::aboutToShow, this, [this, menu, n] { fillUserMenu(*menu, n); });
        connect(menu, &QMenu::triggered, this, [this](QAction* a) {
            if (a->data().toInt() != 0) router_->executeById(commands::commandFromNumber(a->data().toInt()));
        });
        // Before the last menu (Help), after any put there before.
        const QList<QAction*> bar = menuBar()->actions();
        userMenuActions_.push_back(menuBar()->insertMenu(bar.last(), menu));
    }
}

}  // namespace tirn::gui
