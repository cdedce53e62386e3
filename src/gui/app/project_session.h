// Projects and the workspace: opening one puts its documents back in their
// windows, saving one records them, Save Work & Exit keeps untitled work too.
#pragma once

#include <optional>
#include <string>

#include "core/app/startup/project_entries.h"

class QMdiSubWindow;

namespace tirn {
class Host;
struct AppContext;
}

namespace tirn::startup {
class OpenTarget;
class UntitledCounter;
}

namespace tirn::gui {

class MainWindow;
class DocumentWindow;

class ProjectSession {
public:
    // `workspacePath`: the file Save Work & Exit writes when no project is open.
    ProjectSession(Host& host, AppContext& context, MainWindow& window, startup::OpenTarget& opener, startup::UntitledCounter& untitled,
                   std::string dataFolder, std::string workspacePath);

    // Closes every document and opens the project (or the workspace it names).
    bool openProject(const std::string& path);
    // Opens the workspace Save Work & Exit left and deletes it.
    bool restoreWorkspace();
    // Reads `CurrProj` and writes it back empty: a project is resumed once.
    std::string takeCurrentProject();
    void setCurrentProject(const std::string& path) { currentProject_ = path; }
    bool projectOpen() const { return !currentProject_.empty(); }
    const std::string& currentProject() const { return currentProject_; }
    // True while Save Work & Exit writes and closes: nothing is asked then.
    bool savingWork() const { return savingWork_; }

    // Saves modified documents with a path and writes the project file
    // (`saveWork`: untitled ones go to work copies too).
    bool saveProject(const std::string& path, bool saveWork = false);
    // The workspace (or the open project) is written, named in `CurrProj` for
    // the next start, and the window closes.
    void saveWorkAndExit();

    void openProjectCommand();
    void saveProjectCommand();
    void closeProjectCommand();

private:
    bool offerToSaveProject(unsigned buttons);
    bool openProjectEntries(const std::string& path, bool workspace);
    DocumentWindow* openDocument(const startup::ProjectDocument& entry, bool workspace);
    // What the project keeps of a window's document; nothing when it is not kept.
    std::optional<startup::ProjectDocument> keptDocumentOf(QMdiSubWindow& sub, bool saveWork);

    Host& host_;
    AppContext& context_;
    MainWindow& window_;
    startup::OpenTarget& opener_;
    startup::UntitledCounter& untitled_;
    std::string dataFolder_, workspacePath_;
    std::string currentProject_;
    bool savingWork_ = false;
};

}  // namespace tirn::gui
