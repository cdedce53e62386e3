// The frame's own commands: window arrangement, bars, user menus, help and
// add-in slots. Anything not here is offered to the active view.
#include <QApplication>
#include <algorithm>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>

#include "core/app/settings.h"
#include "core/app/settings_store.h"
#include "core/app/string_table.h"
#include "core/host.h"
#include "gui/frame/document_placement.h"
#include "gui/app/qt_text.h"
#include "gui/frame/function_key_bar.h"
#include "gui/frame/main_window.h"
#include "gui/frame/menu_layout.h"

namespace tirn::gui {

namespace {

constexpr int kAboutText = 96292;
constexpr int kNoManual = 96293;
constexpr int kSelectWindowTitle = 96294;
constexpr int kCommandUnavailable = 96295;

// The View menu's bar choices are settings like any other: written at once,
// so that a reload or the next start shows the bars as the user left them.
void keepSetting(SettingsStore& store, std::string_view key, int& field, int value) {
    // Only an integer key whose name matches, and only while the store has a file, goes through
    // setIntIfChanged, which gets both the field and the new value. A key that is not found, or a
    // store without a path, falls through to the plain assignment below.
    for (const SettingKey& k : settingKeys()) {
        if (k.slot.kind != ValueKind::Int || !iniNameEquals(k.key, key) || store.path().empty()) continue;
        store.setIntIfChanged(k.section, k.key, field, value);
        return;
    }
    // This is reached when no key matched or the store has no file, so the value changes in memory
    // only and nothing is written.
    field = value;
}

}  // namespace

// The families (function keys, user menus, help entries and recent
// files; the add-ins belong to the scripts' handler): the member that takes the index within the family, and its base.
struct MainWindow::FamilyCommand {
    // The block of command ids that belong to this family.
    commands::CommandRange range;
    // Called with the id's position in the range plus base.
    void (MainWindow::*run)(int);
    // This is 1 for user menus and help entries, whose handlers count from 1, and 0 for the rest.
    // For example, the third id of kUserHelpCommands gives index 2 + 1 = 3, so openUserHelp(3)
    // reads Help[2].
    int base;
};

// Maps one command id to a member that takes no argument.
struct MainWindow::OwnCommand {
    CommandId id;
    void (MainWindow::*run)();
};

const MainWindow::FamilyCommand* MainWindow::findFamilyCommand(CommandId id) {
    using commands::kFunctionKeyCommands, commands::kRecentFileCommands,
        commands::kUserHelpCommands, commands::kUserMenuCommands;
    // Built once and searched in order. The first family whose range contains the id is the one
    // used.
    static const FamilyCommand kFamilies[] = {
        {kFunctionKeyCommands, &MainWindow::pressFunctionKey, 0},
        {kUserMenuCommands, &MainWindow::showUserMenu, 1},
        {kUserHelpCommands, &MainWindow::openUserHelp, 1},
        {kRecentFileCommands, &MainWindow::openRecentFile, 0},
        {commands::kRecentFolderCommands, &MainWindow::openInRecentFolder, 0},
    };
    for (const FamilyCommand& f : kFamilies)
        if (f.range.contains(id)) return &f;
    return nullptr;
}

const MainWindow::OwnCommand* MainWindow::findOwnCommand(CommandId id) {
    // Searched linearly by exact id. An id listed here never reaches the registered handlers or
    // the document commands.
    static const OwnCommand kCommands[] = {
        {CommandId::AppExit, &MainWindow::closeFromCommand},
        {CommandId::TileHorz, &MainWindow::tileStacked},
        {CommandId::TileVert, &MainWindow::tileSideBySide},
        {CommandId::Cascade, &MainWindow::cascade},
        {CommandId::TileTwo, &MainWindow::tileTwo},
        {CommandId::AnothWin, &MainWindow::otherWindow},
        {CommandId::FileSelect, &MainWindow::selectWindow},
        {CommandId::NextPane, &MainWindow::nextPane},
        {CommandId::ViewToolbars, &MainWindow::toggleToolBars},
        {CommandId::ViewStatusBar, &MainWindow::toggleStatusBar},
        {CommandId::ViewFunctionKeys, &MainWindow::toggleFunctionKeyBar},
        {CommandId::AppAbout, &MainWindow::showAbout},
        {CommandId::TrayExit, &MainWindow::exitFromTray},
        {CommandId::ReloadSettings, &MainWindow::reloadSettings},
        {CommandId::AppHelp, &MainWindow::openManual},
        {CommandId::Nop, &MainWindow::doNothing},
    };
    for (const OwnCommand& c : kCommands)
        if (c.id == id) return &c;
    return nullptr;
}

// Sources are tried in a fixed order: families, then the frame's own commands, then the first
// registered handler that accepts the id, then the active document. False comes only from
// runDocumentCommand, when nothing took the id.
bool MainWindow::executeCommand(CommandId id) {
    if (const FamilyCommand* f = findFamilyCommand(id)) {
        (this->*f->run)(f->range.indexOf(id) + f->base);
        return true;
    }
    if (const OwnCommand* c = findOwnCommand(id)) {
        (this->*c->run)();
        return true;
    }
    for (const auto& handler : handlers_)
        if (handler.run(id)) return true;
    return runDocumentCommand(id);
}

bool MainWindow::handles(CommandId id) const {
    // Asks the same sources as executeCommand but runs nothing. Registered handlers are only asked
    // through their handles member.
    if (findFamilyCommand(id) || findOwnCommand(id) || handlesDocumentCommand(id)) return true;
    return std::any_of(handlers_.begin(), handlers_.end(), [id](const RegisteredHandler& h) { return h.handles(id); });
}

commands::CommandState MainWindow::commandState(CommandId id) const {
    commands::CommandState st;
    // The document's answer comes first, then the state handlers. The window-count rules below
    // apply only when neither of them claimed the id.
    if (documentCommandState(id, st)) return st;
    for (const auto& handler : stateHandlers_)
        if (handler(id, st)) return st;
    const int windows = int(mdi_->subWindowList().size());
    switch (id) {
    // For example, with one document window TileTwo and AnothWin are disabled, while Cascade and
    // the tiles stay enabled.
    case CommandId::TileTwo: case CommandId::AnothWin: st.enabled = windows >= 2; break;
    case CommandId::TileHorz: case CommandId::TileVert: case CommandId::Cascade:
    case CommandId::FileSelect: case CommandId::NextPane: st.enabled = windows >= 1; break;
    case CommandId::ViewToolbars:
        // The toolbar item shows as checked if any single bar is visible.
        st.checked = std::any_of(toolBars_.begin(), toolBars_.end(),
                                 [](QToolBar* b) { return b->isVisible(); });
        break;
    case CommandId::ViewStatusBar: st.checked = statusBar()->isVisible(); break;
    case CommandId::ViewFunctionKeys: st.checked = fkeyBar_ && fkeyBar_->isVisible(); break;
    default: break;
    }
    // An add-in slot is disabled unless a state handler answered for it earlier and returned
    // before this line.
    if (commands::kAddinCommands.contains(id)) st.enabled = false;  // until the scripts' handler says otherwise
    return st;
}

void MainWindow::doNothing() {}

void MainWindow::reportUnavailable(CommandId id) {
    const auto& table = context_.commands;
    const int row = table.findById(id);
    // An id without a row in the command table is shown by its command number instead of a name.
    const std::string name = row >= 0 ? table.row(size_t(row)).name : std::to_string(commands::commandNumber(id));
    statusBar()->showMessage(toQ(fillIn(str(kCommandUnavailable), {name})));
}

void MainWindow::closeFromCommand() {
    // The flag is set only while the synchronous close() call runs and is cleared afterwards, so
    // it marks this close as one asked for by a command.
    exitRequested_ = true;
    close();
    exitRequested_ = false;
}

void MainWindow::cascade() { cascadeDocumentWindows(mdi_); }

namespace {
// Lays the windows out in equal strips, one above the other or side by side.
void arrangeStrips(QMdiArea* mdi, const QList<QMdiSubWindow*>& windows, bool sideBySide) {
    // Each window gets an equal strip. With a 1000-pixel-wide area and 3 windows side by side, the
    // strips start at 0, 333 and 666 and each is 333 wide. The leftover pixel stays unused at the
    // right edge.
    if (windows.isEmpty()) return;
    const QRect area = mdi->viewport()->rect();
    const int n = int(windows.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* w = windows[i];
        // A window is restored to normal first so that the geometry set below takes effect on it.
        if (w->isMaximized() || w->isMinimized()) w->showNormal();
        const QRect r = sideBySide
            ? QRect(area.left() + area.width() * i / n, area.top(), area.width() / n, area.height())
            : QRect(area.left(), area.top() + area.height() * i / n, area.width(), area.height() / n);
        w->setGeometry(r);
    }
}
}  // namespace

void MainWindow::tileStacked() { arrangeStrips(mdi_, mdi_->subWindowList(), false); }
void MainWindow::tileSideBySide() { arrangeStrips(mdi_, mdi_->subWindowList(), true); }

// Needs an active window and a different previously active one. Otherwise the status code is shown
// and nothing moves.
void MainWindow::tileTwo() {
    QMdiSubWindow* active = mdi_->activeSubWindow();
    QMdiSubWindow* other = previousWindow_;
    if (!active || !other || other == active) {
        showStatusCode(frame::StatusReadOnly);
        return;
    }
    // Reads the current layout from the geometries. Full width for both windows means stacked, and
    // full height for both means side by side. -1 is returned when neither matches.
    auto arrangement = [&]() {
        if (active->isMaximized()) return frame::TwoWindowLayout::Maximised;
        const QRect a = active->geometry(), b = other->geometry();
        const QRect area = mdi_->viewport()->rect();
        if (a.width() == area.width() && b.width() == area.width()) return frame::TwoWindowLayout::Stacked;
        if (a.height() == area.height() && b.height() == area.height())
            return frame::TwoWindowLayout::SideBySide;
        return frame::TwoWindowLayout(-1);
    };
    twoLayout_ = frame::nextTwoWindowLayout(twoLayout_);
    // If the windows already show the next layout, the cycle skips it, so every use of the command
    // gives a visible change.
    if (arrangement() == twoLayout_) twoLayout_ = frame::nextTwoWindowLayout(twoLayout_);
    switch (twoLayout_) {
    case frame::TwoWindowLayout::Maximised: active->showMaximized(); break;
    case frame::TwoWindowLayout::Stacked: arrangeStrips(mdi_, {active, other}, false); break;
    case frame::TwoWindowLayout::SideBySide: arrangeStrips(mdi_, {active, other}, true); break;
    }
    // The arrangement above may move activation, so the window that was active is made active
    // again.
    mdi_->setActiveSubWindow(active);
}

void MainWindow::otherWindow() {
    QMdiSubWindow* other = previousWindow_;
    // Without a previous window, or when it is the active one already, only the status code is
    // shown.
    if (!other || other == mdi_->activeSubWindow()) {
        showStatusCode(frame::StatusReadOnly);
        return;
    }
    mdi_->setActiveSubWindow(other);
    // Focus goes into the document widget, so keys typed next go there.
    if (other->widget()) other->widget()->setFocus();
}

void MainWindow::selectWindow() {
    const auto windows = mdi_->subWindowList();
    if (windows.isEmpty()) return;
    QStringList titles;
    for (QMdiSubWindow* w : windows) titles << w->windowTitle();
    bool ok = false;
    // With no active window indexOf gives -1, and the dialog then preselects the first title.
    const int current = int(windows.indexOf(mdi_->activeSubWindow()));
    const QString pick = QInputDialog::getItem(this, qstr(kSelectWindowTitle), QString(), titles,
                                               current < 0 ? 0 : current, false, &ok);
    if (!ok) return;
    // The pick is matched back by title. When two windows share a title, the first one in the list
    // is activated.
    const int i = int(titles.indexOf(pick));
    if (i >= 0) mdi_->setActiveSubWindow(windows[i]);
}

void MainWindow::nextPane() { mdi_->activateNextSubWindow(); }

void MainWindow::openUserHelp(int n) {
    // n counts from 1, because the family's base is 1. An entry with an empty File does nothing.
    const HelpEntry& e = context_.settings.Help[size_t(n - 1)];
    if (e.File.empty()) return;
    QString file = toQ(e.File);
    // A relative help path is resolved against the application's own directory and not the current
    // one.
    if (QFileInfo(file).isRelative()) file = QDir(QApplication::applicationDirPath()).filePath(file);
    // Help files open in the desktop's viewer; never through a shell.
    QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

void MainWindow::openManual() {
    const QString manual =
        QDir(QApplication::applicationDirPath()).filePath("../share/tirn/manual/index.html");
    // The message box appears both when the file is missing and when the desktop cannot open it.
    if (!QFileInfo::exists(manual) || !QDesktopServices::openUrl(QUrl::fromLocalFile(manual)))
        host_.messageBox(fromQ(qstr(kNoManual)), fromQ(qstr(90001)), MbOk | MbIconInformation);
}

void MainWindow::toggleToolBars() {
    // The new state is the inverse of "any bar visible". If even one bar is shown, the command
    // hides them all.
    const bool show = !commandState(CommandId::ViewToolbars).checked;
    AppSettings& s = context_.settings;
    for (size_t i = 0; i < toolBars_.size(); ++i) {
        toolBars_[i]->setVisible(show);
        // Bar i is stored under the key ToolBar(i+1), so the first bar uses "ToolBar1".
        keepSetting(context_.store, "ToolBar" + std::to_string(i + 1), s.ToolBar[i], show ? 1 : 0);
    }
}

void MainWindow::toggleStatusBar() {
    statusBar()->setVisible(!statusBar()->isVisible());
    // The value stored is the visibility after the toggle.
    keepSetting(context_.store, "StatBar", context_.settings.StatBar, statusBar()->isVisible() ? 1 : 0);
}

void MainWindow::toggleFunctionKeyBar() {
    // Does nothing when there is no function key bar.
    if (!fkeyBar_) return;
    fkeyBar_->setVisible(!fkeyBar_->isVisible());
    keepSetting(context_.store, "DispFkey", context_.settings.DispFkey, fkeyBar_->isVisible() ? 1 : 0);
}

void MainWindow::showAbout() {
    QMessageBox::about(this, qstr(90001),
                       qstr(kAboutText).arg(QApplication::applicationVersion()));
}

void MainWindow::exitFromTray() {
    // Resident mode ends for this run; the window closes for good.
    exitRequestedFromTray_ = true;
    // This is not restored after the close, so the program stays out of resident mode for the rest
    // of the run.
    resident_ = false;
    closeFromCommand();
    exitRequestedFromTray_ = false;
}

}  // namespace tirn::gui
