// The menu bar built from its table; each popup is refreshed as it opens:
// key texts after a tab, enabled and checked states, and the dynamic parts.
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include "core/app/settings.h"
#include "core/files/new_of_type.h"
#include "core/frame/code_menu.h"
#include "core/frame/frame_state.h"
#include "gui/app/qt_text.h"
#include "gui/frame/main_window.h"
#include "gui/frame/menu_layout.h"

namespace tirn::gui {

using commands::commandFromNumber;
using commands::commandNumber;

namespace {
// Property on an invisible marker action that names the dynamic part fillDynamic builds after it.
constexpr const char* kDynamicProperty = "tirnDynamic";
// The layout table's own text, kept so that each opening rebuilds the key text from it and not
// from the text already changed.
constexpr const char* kBaseTextProperty = "tirnBaseText";
constexpr int kNoRecentFolders = 96280;

// A file or folder name is shown as it is: "&" in it is no mnemonic.
QString escapeAmpersands(QString text) { return text.replace('&', "&&"); }
}  // namespace

void MainWindow::buildMenus() {
    // The stack of open menus: Menu clears it and starts a new top-level menu, SubMenu nests, and
    // End pops. The table has to begin with a Menu and keep its Ends balanced, because every other
    // entry uses stack.back().
    std::vector<QMenu*> stack;
    for (const MenuEntry& e : menuLayout()) {
        switch (e.kind) {
        case MenuEntry::Kind::Menu: {
            stack.clear();
            QMenu* m = menuBar()->addMenu(qstr(e.textId));
            m->setObjectName(QString("Menu%1").arg(e.textId));
            stack.push_back(m);
            break;
        }
        case MenuEntry::Kind::SubMenu: {
            QMenu* m = stack.back()->addMenu(qstr(e.textId));
            m->setObjectName(QString("Menu%1").arg(e.textId));
            stack.push_back(m);
            break;
        }
        case MenuEntry::Kind::End:
            stack.pop_back();
            break;
        case MenuEntry::Kind::Separator:
            stack.back()->addSeparator();
            break;
        case MenuEntry::Kind::Item: {
            QAction* a = stack.back()->addAction(qstr(e.textId));
            a->setObjectName(QString("Command%1").arg(commandNumber(e.commandId)));
            // The command number stored as data is how refreshMenu and the triggered handler find
            // the command again.
            a->setData(int(commandNumber(e.commandId)));
            a->setProperty(kBaseTextProperty, qstr(e.textId));
            break;
        }
        case MenuEntry::Kind::Dynamic: {
            // An invisible marker; the popup puts its items after it.
            QAction* marker = stack.back()->addAction(QString());
            marker->setVisible(false);
            marker->setProperty(kDynamicProperty, toQ(e.name));
            break;
        }
        }
        // Each menu and submenu refreshes itself just before it opens, and runs its own items when
        // they are chosen.
        if (e.kind == MenuEntry::Kind::Menu || e.kind == MenuEntry::Kind::SubMenu) {
            QMenu* m = stack.back();
            connect(m, &QMenu::aboutToShow, this, [this, m] { refreshMenu(m); });
            connect(m, &QMenu::triggered, this, [this, m](QAction* a) {
                // Submenus report their items to their parents too.
                if (a->parent() != m || !a->data().isValid()) return;
                router_->executeById(commandFromNumber(a->data().toInt()));
            });
        }
    }
    // The compatibility name of the exit item for tests and scripts.
    if (auto* exit = findChild<QAction*>(QString("Command%1").arg(commandNumber(CommandId::AppExit))))
        exit->setObjectName("ExitAction");
}

void MainWindow::refreshMenu(QMenu* menu) {
    const auto& table = context_.commands;
    // actions() is a copy taken before fillDynamic changes the menu. Removed actions are only
    // deleted later, so the loop can still read their tirnGenerated flag and skip them.
    for (QAction* a : menu->actions()) {
        if (a->property("tirnGenerated").toBool()) continue;
        const QVariant dyn = a->property(kDynamicProperty);
        if (dyn.isValid()) {
            fillDynamic(menu, a);
            continue;
        }
        if (!a->data().isValid()) continue;
        const CommandId id = commandFromNumber(a->data().toInt());
        QString base = a->property(kBaseTextProperty).toString();
        const QString project = projectName_ ? projectName_() : QString();
        // Everything after the tab is dropped before the project name is added. menuItemText then
        // builds the final text from the result.
        if ((id == CommandId::CloseProject || id == CommandId::Break) && !project.isEmpty())
            base = base.section('\t', 0, 0) + " [" + project + "]";
        a->setText(toQ(frame::menuItemText(fromQ(base), id, table)));
        const commands::CommandState st = router_->stateOf(id);
        a->setEnabled(st.enabled);
        // Once an item has been checked it stays checkable, even after its state goes back to
        // unchecked.
        a->setCheckable(st.checked || a->isCheckable());
        a->setChecked(st.checked);
    }
}

void MainWindow::fillDynamic(QMenu* menu, QAction* marker) {
    // Drop what the last opening added after the marker.
    const auto actions = menu->actions();
    // Generated actions sit in one run directly after the marker. The loop stops at the first
    // fixed action.
    int at = int(actions.indexOf(marker));
    for (int i = at + 1; i < actions.size(); ++i) {
        if (!actions[i]->property("tirnGenerated").toBool()) break;
        menu->removeAction(actions[i]);
        actions[i]->deleteLater();
    }
    // After the removal, at + 1 is the next fixed action. New items go in before it, or at the end
    // when there is none.
    QAction* before = at + 1 < menu->actions().size() ? menu->actions()[at + 1] : nullptr;
    auto add = [&](const QString& text, CommandId id) {
        auto* a = new QAction(text, menu);
        a->setProperty("tirnGenerated", true);
        // Items without a command keep invalid data, so the menu's triggered handler ignores them.
        if (id != CommandId::None) a->setData(int(commandNumber(id)));
        menu->insertAction(before, a);
        return a;
    };
    const QString name = marker->property(kDynamicProperty).toString();
    const AppSettings& s = context_.settings;
    if (name == "newtypes") {
        // User file types 1..10 whose comment or pattern list says what they are,
        // as the type menu lists them.
        for (const files::TypeMenuItem& item : files::typeMenuItems(s, false))
            if (item.id >= files::kFirstUserTypeItem) add(toQ(item.text), commands::commandFromNumber(item.id));
    } else if (name == "folders") {
        const QStringList folders = recentFolders_ ? recentFolders_() : QStringList{};
        // At most ten folders are listed. The mnemonic (i + 1) % 10 gives 1 to 9 and then 0 for
        // the tenth.
        for (int i = 0; i < folders.size() && i < 10; ++i)
            add(QString("&%1 %2").arg((i + 1) % 10).arg(escapeAmpersands(folders[i])),
                commands::kRecentFolderCommands.at(i));
        // A disabled placeholder stands in when there are no folders.
        if (folders.isEmpty()) add(qstr(kNoRecentFolders), CommandId::None)->setEnabled(false);
    } else if (name == "recentfiles") {
        const auto& entries = recentFiles_.entries();
        for (size_t i = 0; i < entries.size(); ++i)
            add(toQ(frame::recentFileMenuText(i, fromQ(escapeAmpersands(toQ(entries[i]))))),
                commands::kRecentFileCommands.at(int(i)));
        // A separator follows the recent files only when there is at least one.
        if (!entries.empty()) add(QString(), CommandId::None)->setSeparator(true);
    } else if (name == "charactercodes" || name == "returncodes") {
        const auto sets = name == "charactercodes" ? frame::CodeMenuItem::Sets::CharacterCode
                                                   : frame::CodeMenuItem::Sets::ReturnCode;
        for (const frame::CodeMenuItem& item : frame::codeMenuItems()) {
            if (item.sets != sets) continue;
            QAction* a = add(qstr(item.textId), item.id);
            const commands::CommandState st = router_->stateOf(item.id);
            a->setCheckable(true);
            a->setChecked(st.checked);
            a->setEnabled(st.enabled);
        }
    } else if (name == "help") {
        // Only entries with a comment are listed. Help[2] maps to kUserHelpCommands.at(2), which
        // the family's base turns back into openUserHelp(3), and that reads Help[2] again.
        for (int n = 0; n < 10; ++n)
            if (!s.Help[size_t(n)].Cmt.empty()) add(toQ(s.Help[size_t(n)].Cmt), commands::kUserHelpCommands.at(n));
    } else if (name == "windows") {
        const auto windows = mdi_->subWindowList();
        if (!windows.isEmpty()) add(QString(), CommandId::None)->setSeparator(true);
        for (int i = 0; i < windows.size(); ++i) {
            QMdiSubWindow* w = windows[i];
            // A window entry has no command id. Its own connection activates that window.
            QAction* a = add(QString("&%1 %2").arg(i + 1).arg(w->windowTitle()), CommandId::None);
            a->setCheckable(true);
            a->setChecked(w == mdi_->activeSubWindow());
            connect(a, &QAction::triggered, mdi_, [this, w] { mdi_->setActiveSubWindow(w); });
        }
    } else if (name == "addins") {
        // The add-in slots marked for the Tool menu, checked while their script is resident.
        bool first = true;
        // The command is chosen by the slot's index, so hidden slots leave gaps in kAddinCommands.
        // The separator is added once, before the first slot that is shown.
        for (size_t n = 0; n < context_.userData.data.scripts.size(); ++n) {
            const userdata::AddInScript& slot = context_.userData.data.scripts[n];
            if (!slot.inToolMenu || slot.name.empty()) continue;
            if (first) add(QString(), CommandId::None)->setSeparator(true);
            first = false;
            const CommandId id = commands::kAddinCommands.at(int(n));
            QAction* a = add(toQ(slot.menuText.empty() ? slot.name : slot.menuText), id);
            const commands::CommandState st = router_->stateOf(id);
            a->setCheckable(true);
            a->setChecked(st.checked);
            a->setEnabled(st.enabled);
        }
    }
}

}  // namespace tirn::gui
