// The recent-file list on the File menu: adding, opening from it and keeping
// it in the INI between runs.
#include <QFileInfo>

#include "core/app/settings_store.h"
#include "gui/app/qt_text.h"
#include "gui/frame/main_window.h"

namespace tirn::gui {

void MainWindow::addRecentFile(const QString& path) {
    if (path.isEmpty()) return;
    recentFiles_.add(fromQ(QFileInfo(path).absoluteFilePath()));
}

void MainWindow::openRecentFile(int index) {
    const auto& entries = recentFiles_.entries();
    if (index < 0 || size_t(index) >= entries.size()) return;
    const QString path = toQ(entries[size_t(index)]);
    // A file that no longer opens leaves the list; the opener has said why.
    if (fileOpener_ && fileOpener_(path)) recentFiles_.add(fromQ(path));
    else recentFiles_.removePath(fromQ(path));
}

void MainWindow::saveRecentFiles() const {
    SettingsStore& store = context_.store;
    if (!store.path().empty()) store.write(recentFiles_.changes());
}

}  // namespace tirn::gui
