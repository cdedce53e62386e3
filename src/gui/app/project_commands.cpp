// The project commands of the File menu: open, save as and close a project,
// each offering first to save the project that is open.
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "core/frame/frame_settings.h"
#include "core/app/settings.h"
#include "core/app/startup/open_files.h"
#include "core/app/string_table.h"
#include "core/host.h"
#include "gui/app/project_session.h"
#include "gui/app/qt_paths.h"
#include "gui/app/qt_text.h"
#include "gui/frame/main_window.h"

namespace tirn::gui {

bool ProjectSession::offerToSaveProject(unsigned buttons) {
    if (currentProject_.empty()) return true;
    int answer = IdYes;
    if (frame::frameSettingsFrom(context_.settings).askToSaveProject) answer = host_.messageBox(str(203), str(90001), buttons | MbIconQuestion);
    if (answer == IdCancel) return false;
    if (answer == IdYes) saveProject(currentProject_);
    return true;
}

void ProjectSession::openProjectCommand() {
    if (!offerToSaveProject(MbYesNoCancel)) return;
    const QString path = QFileDialog::getOpenFileName(&window_, QString(), QDir::currentPath(), qstr(90102), nullptr,
                                                      QFileDialog::DontUseNativeDialog);
    if (!path.isEmpty()) openProject(spath(path));
}

void ProjectSession::saveProjectCommand() {
    QFileDialog dialog(&window_, QString(), QDir::currentPath(), qstr(90102));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("prf");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const std::string path = spath(dialog.selectedFiles().first());
    if (saveProject(path)) currentProject_ = path;
}

void ProjectSession::closeProjectCommand() {
    // No Cancel here: the project is closed either way, saved or not.
    offerToSaveProject(MbYesNo);
    window_.mdiArea()->closeAllSubWindows();
    if (!window_.mdiArea()->subWindowList().isEmpty()) return;   // a save question was cancelled
    window_.showAtSavedPlacement();
    opener_.newDocument();
    currentProject_.clear();
}

}  // namespace tirn::gui
