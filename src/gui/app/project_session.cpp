// Projects and the workspace: opening one puts its documents back in their
// windows, saving one records them, Save Work & Exit keeps untitled work too.
#include "gui/app/project_session.h"

#include <unistd.h>

#include <map>

#include <QMdiArea>
#include <QMdiSubWindow>

#include "core/app/settings_store.h"
#include "core/app/startup/open_files.h"
#include "core/app/startup/save_work.h"
#include "core/app/startup/untitled_counter.h"
#include "core/app/string_table.h"
#include "core/app/userdata/user_data.h"
#include "core/document/document.h"
#include "core/host.h"
#include "core/platform/atomic_write.h"
#include "gui/app/document_windows.h"
#include "gui/app/qt_paths.h"
#include "gui/app/qt_placement.h"
#include "gui/frame/main_window.h"
#include "gui/view/document_window.h"
#include "gui/view/edit_widget.h"

namespace tirn::gui {
namespace {

// Only existence (F_OK) is tested, not readability.
bool pathExists(const std::string& p) { return ::access(p.c_str(), F_OK) == 0; }

// Maximised is checked first, so it wins over minimised.
int32_t showCommandOf(const QWidget& w) {
    return w.isMaximized() ? userdata::kShowMaximized
           : w.isMinimized() ? userdata::kShowMinimized : userdata::kShowNormal;
}

// Tab width and wrap column change only when the entry holds them; the three flags are always
// overwritten, then the title is refreshed.
void applyProjectSettings(Document& doc, const startup::ProjectDocument& entry) {
    if (entry.tabWidth) doc.editing.tabWidth = *entry.tabWidth;
    if (entry.wrapColumn) doc.editing.wrapColumn = *entry.wrapColumn;
    doc.editing.autoIndent = entry.autoIndent;
    doc.editing.multibyteSpaceIndent = entry.multibyteSpaceIndent;
    doc.editing.softTab = entry.softTab;
    doc.updateTitle();
}

}  // namespace

ProjectSession::ProjectSession(Host& host, AppContext& context, MainWindow& window, startup::OpenTarget& opener,
                               startup::UntitledCounter& untitled, std::string dataFolder, std::string workspacePath)
    : host_(host), context_(context), window_(window), opener_(opener), untitled_(untitled), dataFolder_(std::move(dataFolder)),
      workspacePath_(std::move(workspacePath)) {
    // Closing with a project open keeps the project (asked unless SaveProject is on).
    window_.addClosingHandler([this] {
        // During Save Work & Exit the project has just been written, so closing asks nothing.
        if (!savingWork_) offerToSaveProject(MbYesNo);
    });
}

// Reading and clearing together mean a second call returns empty; the store is written only when
// there was a name to clear.
std::string ProjectSession::takeCurrentProject() {
    const std::string current = context_.store.getString("Others", "CurrProj", "");
    if (!current.empty()) context_.store.writeString("Others", "CurrProj", "");
    return current;
}

bool ProjectSession::openProject(const std::string& path) {
    // Every subwindow is asked to close first, for a project and for the workspace alike.
    for (QMdiSubWindow* sub : window_.mdiArea()->subWindowList()) sub->close();
    // Save Work & Exit may have named the workspace file itself in `CurrProj`.
    if (path == workspacePath_) return restoreWorkspace();
    // currentProject_ is set only after the entries were read, and the workspace path never
    // becomes the current project.
    if (!openProjectEntries(path, false)) return false;
    currentProject_ = path;
    return true;
}

bool ProjectSession::restoreWorkspace() {
    // The file is deleted after reading whether or not that succeeded, so a workspace is restored
    // at most once.
    if (!pathExists(workspacePath_)) return false;
    const bool ok = openProjectEntries(workspacePath_, true);
    ::unlink(workspacePath_.c_str());
    return ok;
}

DocumentWindow* ProjectSession::openDocument(const startup::ProjectDocument& entry, bool workspace) {
    // Ordinary entries, and work copies outside a workspace restore, go through the normal opener,
    // and its window is taken as the last in the window list. A workspace work copy instead
    // becomes an untitled document titled and numbered from the copy's name.
    if (!(entry.workCopy && workspace)) {
        if (!opener_.openFile(entry.path, entry.readOnly, CodeChoice::Default)) return nullptr;
        const std::vector<DocumentWindow*> windows = documentWindowsOf(&window_);
        return windows.empty() ? nullptr : windows.back();
    }
    auto doc = std::make_unique<Document>(context_.documents);
    if (!doc->openDocument(entry.path)) return nullptr;
    const startup::RestoredTitle t = startup::titleFromWorkCopy(entry.path);
    doc->setPath("", false);
    doc->untitledName = t.title;
    // A later New must not hand out the restored number again.
    untitled_.raiseTo(t.untitledNumber);
    // Marked modified because the copy is deleted just below, so closing must ask about the text.
    doc->setModified(true);
    DocumentWindow* w = addDocumentWindow(window_, std::move(doc));
    ::unlink(entry.path.c_str());
    return w;
}

bool ProjectSession::openProjectEntries(const std::string& path, bool workspace) {
    std::string bytes;
    // A file over the project size limit or one that fails to parse returns false before any
    // geometry or folder changes.
    if (!userdata::readSmallFile(path, bytes, userdata::kProjectMaxBytes)) return false;
    const userdata::ProjectReadResult read = userdata::parseProjectFile(bytes);
    if (!read.ok) return false;
    const userdata::ProjectFile& p = read.project;
    window_.setGeometry(rectOf(p.mainPlacement));
    if (!p.currentFolder.empty()) QDir::setCurrent(qpath(p.currentFolder));
    QMdiSubWindow* active = nullptr;
    // A file listed twice (saved with two windows on it) opens once.
    std::map<std::string, QMdiSubWindow*> opened;
    for (size_t i = 0; i < p.entries.size(); ++i) {
        const startup::ProjectDocument entry = startup::projectDocumentOf(p.entries[i]);
        if (auto again = opened.find(entry.path); again != opened.end()) {
            // A repeat at the active index makes the window opened for its first listing active.
            if (int(i) == p.activeIndex) active = again->second;
            continue;
        }
        DocumentWindow* w = openDocument(entry, workspace);
        // A failed entry is skipped; if it was the active one, no window is made active.
        if (!w) continue;
        applyProjectSettings(w->document(), entry);
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        if (sub) opened.emplace(entry.path, sub);
        // The entry's own placement, not the one for new windows: the active
        // window is maximised below when it was saved so.
        if (sub && (sub->isMaximized() || sub->isMinimized())) sub->showNormal();
        if (sub && startup::hasWindowRect(entry.placement)) sub->setGeometry(rectOf(entry.placement));
        // The caret goes to column 0 of the saved line, and that row is then centred.
        w->view().goTo(size_t(entry.caretLine), 0);
        if (w->editWidget()) w->editWidget()->centreCaretRow();
        if (int(i) == p.activeIndex) active = sub;
    }
    if (active) {
        window_.mdiArea()->setActiveSubWindow(active);
        // active is set only when i equalled activeIndex, so the index is in range; it indexes
        // every listing, repeats included.
        if (p.entries[size_t(p.activeIndex)].placement.showCmd == userdata::kShowMaximized) active->showMaximized();
    }
    return true;
}

// A document with a path is kept after saving it if modified, and a failed save drops it. An
// untitled one is kept only with saveWork, as a work copy.
std::optional<startup::ProjectDocument> ProjectSession::keptDocumentOf(QMdiSubWindow& sub, bool saveWork) {
    auto* w = qobject_cast<DocumentWindow*>(sub.widget());
    if (!w) return std::nullopt;
    Document& doc = w->document();
    startup::ProjectDocument kept;
    if (!doc.path().empty()) {
        if (doc.modified() && !doc.save()) return std::nullopt;
        kept.path = doc.path();
    } else if (saveWork) {
        // The text goes unchanged to a work copy with a name of its own.
        const std::string title = doc.title().substr(0, doc.title().find_first_of("*<"));
        const std::string name =
            startup::workCopyName(title, [&](const std::string& n) { return pathExists(dataFolder_ + n); });
        if (!doc.saveDocument(dataFolder_ + name)) return std::nullopt;
        kept.path = dataFolder_ + name;
        kept.workCopy = true;
        doc.setModified(false);   // kept in the copy: closing must not ask about it
    } else {
        return std::nullopt;
    }
    kept.placement = placementOf(sub.geometry(), showCommandOf(sub));
    kept.caretLine = int32_t(w->view().caret().lineNo);
    kept.readOnly = doc.readOnly();
    kept.tabWidth = doc.editing.tabWidth;
    kept.wrapColumn = doc.editing.wrapColumn;
    kept.autoIndent = doc.editing.autoIndent;
    kept.multibyteSpaceIndent = doc.editing.multibyteSpaceIndent;
    kept.softTab = doc.editing.softTab;
    return kept;
}

bool ProjectSession::saveProject(const std::string& path, bool saveWork) {
    // The line being edited is committed first so its text is part of what is saved.
    window_.commitActiveLine();
    userdata::ProjectFile project;
    QMdiSubWindow* activeSub = window_.mdiArea()->activeSubWindow();
    for (DocumentWindow* w : oneWindowPerDocument(&window_)) {
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        if (!sub) continue;
        const std::optional<startup::ProjectDocument> kept = keptDocumentOf(*sub, saveWork);
        if (!kept) continue;
        // activeIndex counts only recorded entries; when the active window is not kept, it is not
        // set here.
        if (sub == activeSub) project.activeIndex = int32_t(project.entries.size());
        project.entries.push_back(startup::projectEntryOf(*kept));
    }
    // The main window is never recorded minimised: it opens at its normal place.
    project.mainPlacement = placementOf(window_.normalGeometry(),
                                        window_.isMaximized() ? userdata::kShowMaximized : userdata::kShowNormal);
    project.currentFolder = currentFolder();
    const userdata::ProjectWriteResult written = userdata::formatProjectFile(project);
    // The formatter's skipped entries are reported, but the file is still written with the rest.
    if (written.skippedEntries > 0)
        host_.messageBox(fillIn(str(90103), {std::to_string(written.skippedEntries)}), str(90001),
                         MbOk | MbIconExclamation);
    return atomicWriteFile(path, written.bytes).ok;
}

void ProjectSession::saveWorkAndExit() {
    // With no documents there is nothing to keep: the window closes and CurrProj stays as it was.
    if (documentWindowsOf(&window_).empty()) {
        window_.close();
        return;
    }
    // savingWork_ stays true through close so the closing handler asks nothing.
    savingWork_ = true;
    const std::string target = !currentProject_.empty() ? currentProject_ : workspacePath_;
    // CurrProj names the target only after a successful save, and currentProject_ is cleared
    // either way before closing.
    if (saveProject(target, true)) context_.store.writeString("Others", "CurrProj", target);
    currentProject_.clear();
    window_.close();
    savingWork_ = false;
}

}  // namespace tirn::gui
