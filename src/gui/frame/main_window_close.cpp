// Closing the main window, its placement across runs, resident mode, files
// dropped on it and files handed over by another start of the editor.
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include "core/frame/frame_settings.h"
#include "core/app/settings.h"
#include "core/frame/frame_state.h"
#include "gui/app/qt_text.h"
#include "gui/frame/function_key_bar.h"
#include "gui/frame/main_window.h"
#include "gui/view/document_window.h"

namespace tirn::gui {

namespace {
// Windows show commands, which the placement keys keep.
constexpr int kShowNormal = 1, kShowMinimized = 2, kShowMaximized = 3;
}  // namespace

bool MainWindow::closeAllDocuments() {
    // Every document is asked about its unsaved changes before any window
    // closes: a Cancel at any question keeps them all open.
    const QList<QMdiSubWindow*> subs = mdi_->subWindowList();
    for (QMdiSubWindow* sub : subs) {
        auto* window = qobject_cast<DocumentWindow*>(sub->widget());
        if (!window || window->agreeToClose()) continue;
        for (QMdiSubWindow* asked : subs)
            if (auto* w = qobject_cast<DocumentWindow*>(asked->widget())) w->withdrawCloseAgreement();
        return false;
    }
    mdi_->closeAllSubWindows();
    return mdi_->subWindowList().isEmpty();
}

void MainWindow::rememberPlacementAndBars() {
    AppSettings& s = context_.settings;
    s.InitialDir = fromQ(QDir::currentPath());
    if (isVisible() && !isMinimized()) {
        for (size_t i = 0; i < toolBars_.size(); ++i)
            if (s.ToolBar[i]) toolBars_[i]->setVisible(true);
        s.BarState = fromQ(QString::fromLatin1(saveState().toBase64()));
    }
    // A fixed placement is never overwritten; closing while minimised keeps
    // the last normal placement, and so does a window never shown in this run
    // (the /R start), whose geometry is only the default one.
    if (!frame::frameSettingsFrom(s).fixedPlacement && isVisible() && !isMinimized()) {
        const QRect r = normalGeometry().isValid() ? normalGeometry() : geometry();
        s.MainShowCmd = isMaximized() ? kShowMaximized : kShowNormal;
        s.MainRectTop = r.top();
        s.MainRectBot = r.bottom() + 1;
        s.MainRectLeft = r.left();
        s.MainRectRight = r.right() + 1;
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A handler may add another (a script starting one): run by index.
    for (size_t i = 0; i < closingHandlers_.size(); ++i) closingHandlers_[i]();
    const bool resident = resident_ && tray_ && !exitRequestedFromTray_;
    if (!closeAllDocuments()) {
        // Cancelled at a save question: everything keeps running.
        event->ignore();
        return;
    }
    rememberPlacementAndBars();
    saveRecentFiles();
    if (resident) {
        // The program stays in the notification area with its bars hidden.
        event->ignore();
        hide();
        return;
    }
    secondTimer_->stop();
    twoStrokeTimer_->stop();
    if (tray_) tray_->hide();
    closed_ = true;
    event->accept();
}

void MainWindow::showAtSavedPlacement() {
    const std::optional<userdata::WindowPlacement> placed = frame::frameSettingsFrom(context_.settings).startPlacement;
    if (placed) setGeometry(QRect(QPoint(placed->left, placed->top), QPoint(placed->right - 1, placed->bottom - 1)));
    applyBarLayout(false);
    if (placed && placed->showCmd == kShowMaximized) showMaximized();
    else if (placed && placed->showCmd == kShowMinimized) showMinimized();
    else if (isMinimized()) showNormal();
    else show();
    raise();
    activateWindow();
}

bool MainWindow::startInNotificationArea() {
    if (!resident_ || !tray_) {
        showAtSavedPlacement();
        return false;
    }
    // Closing hides: the documents opened at start close as in any resident close.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    return true;
}

void MainWindow::handOver(const QStringList& files, const QString& folder) {
    const QString dir = !folder.isEmpty() ? folder : toQ(context_.settings.InitialDir);
    if (!dir.isEmpty()) QDir::setCurrent(dir);
    if (isHidden()) showAtSavedPlacement();
    else if (isMinimized()) showNormal();
    raise();
    activateWindow();
    if (files.isEmpty()) {
        router_->executeById(CommandId::NewFile);
        return;
    }
    for (const QString& f : files)
        if (fileOpener_) fileOpener_(f);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    if (isMinimized()) showNormal();
    activateWindow();
    size_t opened = 0;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (!url.isLocalFile()) continue;
        if (opened++ == frame::kMaxDroppedFiles) break;
        // A file that cannot be opened is reported by the opener; the rest still open.
        if (fileOpener_) fileOpener_(url.toLocalFile());
    }
    event->acceptProposedAction();
}

}  // namespace tirn::gui
