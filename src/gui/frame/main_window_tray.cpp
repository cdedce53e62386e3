// The notification-area icon of resident mode: its menu of recent files and
// folders, the New submenu and the opening commands, and an independent
// editor, which has none.
#include <QMdiArea>
#include <QMenu>
#include <QStyle>
#include <QSystemTrayIcon>

#include "core/frame/frame_settings.h"
#include "core/app/settings.h"
#include "core/files/new_of_type.h"
#include "gui/app/qt_text.h"
#include "gui/frame/main_window.h"
#include "gui/frame/menu_layout.h"

namespace tirn::gui {

namespace {
constexpr int kTrayTip = 96290;
constexpr int kRecentFoldersMenu = 96108;
constexpr int kRecent100 = 96107;
constexpr int kExit = 96122;
constexpr int kNone = 96280;

constexpr int kNewMenu = 96101;

// Commands of the icon's menu after the recent lists and the New submenu:
// Open, Favorite Folders, Find in Files, Open Project.
constexpr CommandId kTrayCommands[] = {CommandId::OpenFile, CommandId::OpenFolder, CommandId::Grep,
                                       CommandId::LoadProject};

// Commands that only open something: when they open nothing the program
// stays in the notification area.
bool onlyOpens(CommandId id) {
    return id == CommandId::OpenFile || id == CommandId::OpenFolder || id == CommandId::OpenMRU ||
           commands::kRecentFolderCommands.contains(id) || commands::kRecentFileCommands.contains(id);
}
}  // namespace

void MainWindow::buildTrayIcon() {
    // The icon's menu is made either way: it is filled as it opens.
    auto* menu = new QMenu(this);
    menu->setObjectName("TrayMenu");
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { fillTrayMenu(menu); });
    // Without a tray a hidden window could not be reached again: no resident mode then.
    if (!frame::frameSettingsFrom(context_.settings).resident || !QSystemTrayIcon::isSystemTrayAvailable()) return;
    resident_ = true;
    tray_ = new QSystemTrayIcon(windowIcon().isNull() ? style()->standardIcon(QStyle::SP_FileIcon)
                                                      : windowIcon(),
                                this);
    tray_->setToolTip(qstr(kTrayTip));
    tray_->setContextMenu(menu);
    connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
        if (r != QSystemTrayIcon::Trigger) return;
        if (isVisible()) {
            if (isMinimized()) showNormal();
            raise();
            activateWindow();
        } else {
            // As when another start hands over an empty command line: the
            // window comes back with a new document.
            handOver({}, {});
        }
    });
    tray_->show();
}

void MainWindow::fillTrayMenu(QMenu* menu) {
    menu->clear();
    auto item = [&](QMenu* into, const QString& text, CommandId id) {
        connect(into->addAction(text), &QAction::triggered, this, [this, id] { runFromTray(id); });
    };
    const auto& files = recentFiles_.entries();
    for (size_t i = 0; i < files.size(); ++i)
        item(menu, toQ(frame::recentFileMenuText(i, fromQ(toQ(files[i]).replace('&', "&&")))),
             commands::kRecentFileCommands.at(int(i)));
    if (!files.empty()) menu->addSeparator();
    QMenu* folders = menu->addMenu(qstr(kRecentFoldersMenu));
    const QStringList list = recentFolders_ ? recentFolders_() : QStringList{};
    for (int i = 0; i < list.size() && i < 10; ++i)
        item(folders, QString("&%1 %2").arg((i + 1) % 10).arg(QString(list[i]).replace('&', "&&")),
             commands::kRecentFolderCommands.at(i));
    if (list.isEmpty()) folders->addAction(qstr(kNone))->setEnabled(false);
    item(menu, qstr(kRecent100), CommandId::OpenMRU);
    menu->addSeparator();
    // New: the generic, C and HTML types, as the type menu names them.
    QMenu* newTypes = menu->addMenu(qstr(kNewMenu));
    for (const files::TypeMenuItem& t : files::typeMenuItems(context_.settings, false))
        if (t.id > files::kSameTypeItem && t.id < files::kFirstUserTypeItem)
            item(newTypes, toQ(t.text), commands::commandFromNumber(t.id));
    for (CommandId id : kTrayCommands) item(menu, toQ(commands::commandShortName(id)), id);
    menu->addSeparator();
    connect(menu->addAction(qstr(kExit)), &QAction::triggered, this, &MainWindow::exitFromTray);
}

void MainWindow::runFromTray(CommandId id) {
    const bool wasHidden = isHidden();
    if (wasHidden) showAtSavedPlacement();
    router_->executeById(id);
    if (wasHidden && resident_ && onlyOpens(id) && mdi_->subWindowList().isEmpty()) hide();
}

void MainWindow::setIndependentInstance(bool independent) {
    if (!independent || !tray_) return;
    // An independent editor closes like any window; the icon belongs to the main one.
    resident_ = false;
    tray_->hide();
    tray_->deleteLater();
    tray_ = nullptr;
}

}  // namespace tirn::gui
