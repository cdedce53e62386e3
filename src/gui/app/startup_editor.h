// The editor's start and end on Qt: runs the core start-up order with the real
// main window, documents, data files, the instance socket, auto-save and recovery.
#pragma once

#include <QObject>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "core/app/startup/startup_sequence.h"
#include "core/app/startup/open_files.h"
#include "core/app/startup/untitled_counter.h"
#include "core/app/userdata/auto_save.h"
#include "core/commands/command_target.h"
#include "core/script/script_shared.h"

class QApplication;
class QMdiSubWindow;

namespace tirn {
class Document;
class Host;
}

namespace tirn::gui {

class MainWindow;
class DocumentWindow;
class InstanceClient;
class InstanceServer;
class StartLock;

class EditorStartup : public QObject, public startup::StartupHost, private startup::OpenTarget {
    Q_OBJECT
public:
    explicit EditorStartup(Host& host);
    ~EditorStartup() override;

    // Runs start-up for the arguments after the program name; false when this
    // process ends at once (its command line went to the running editor).
    bool start(const std::vector<std::string>& args);
    MainWindow* window() const { return window_; }
    // Writes the data files and removes this run's recovery files.
    void finish();

    // `openFile`: one file with its history record, the switches of the
    // current command line and a remembered or given caret.
    bool openFile(const std::string& path, bool readOnly, CodeChoice openCode) override;
    // `autoSave` (AutoBackupByHand): one pass over the open documents.
    void autoSaveNow();
    // `saveProject`: saves modified documents with a path and writes the
    // project file (`saveWork`: untitled ones go to work copies too).
    bool saveProject(const std::string& path, bool saveWork = false);
    // Save Work & Exit: the workspace (or the open project) is written, named
    // in `CurrProj` for the next start, and the window closes.
    void saveWorkAndExit();
    // Command handlers this part owns: AutoBackupByHand, SaveWork&Exit, the
    // recently-used dialog. False for any other id.
    bool executeCommand(uint16_t id);
    const std::string& currentProject() const { return currentProject_; }
    // Names untitled documents; the New command takes its numbers here too.
    startup::UntitledCounter& untitledCounter() { return untitled_; }

private:
    // StartupHost
    void prepareSettings() override;
    std::optional<startup::RunningEditor> findRunningEditor() override;
    bool independentRequested() override;
    int multiInstanceSetting() override;
    bool handOver(const std::vector<std::string>& args) override;
    void loadSettings() override;
    bool createMainFrame() override;
    bool openProject(const std::string& path) override;
    std::string takeCurrentProject() override;
    void setCurrentProject(const std::string& path) override { currentProject_ = path; }
    bool restoreWorkspace() override;
    int recoverAutoSaved() override;
    int openFromCommandLine(const std::vector<std::string>& rest, const startup::StartOptions& options) override;
    int documentCount() override;
    void newDocument() override;
    void showMainWindow(startup::MainWindowShow show) override;
    bool residentSetting() override;
    void startScripts(const std::string& startupScript) override;
    void endStarting() override;
    void hideToNotificationArea() override;
    void postCommand(int commandId) override;
    void refreshTitles() override;
    void startAutoSaveClock() override;

    // OpenTarget
    std::optional<std::vector<std::string>> choosePatternFiles(const std::string& folder,
                                                               const std::string& pattern) override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void receiveHandOver(const QString& folder, const QStringList& args);
    void tick();
    bool openProjectEntries(const std::string& path, bool workspace);
    // The project commands and `TirnOpen`.
    bool offerToSaveProject(unsigned buttons);
    void openProjectCommand();
    void saveProjectCommand();
    void closeProjectCommand();
    void startIndependentEditor();
    DocumentWindow* addDocumentWindow(std::unique_ptr<Document> doc);
    std::vector<DocumentWindow*> documentWindows() const;
    void applyDocumentSettings();
    void wireDocumentHistory();

    Host& host_;
    std::string programPath_, dataFolder_, defaultsFolder_, socketPath_;
    bool firstRun_ = false;
    int ansiCodePage_ = 1252;
    startup::StartOptions options_;     // the switches of the command line being opened
    std::string currentProject_;
    MainWindow* window_ = nullptr;
    std::unique_ptr<StartLock> startLock_;
    std::unique_ptr<InstanceClient> client_;
    std::unique_ptr<InstanceServer> server_;
    userdata::AutoSaver autoSaver_;
    int64_t lastActivityMs_ = 0;
    bool independent_ = false;
    bool savingWork_ = false;
    startup::UntitledCounter untitled_;
    script::ScriptShared scriptShared_;   // what scripts run by this editor share

    // Puts the commands this part owns in front of the main window's own.
    class Commands : public commands::FrameTarget {
    public:
        Commands(EditorStartup& owner, MainWindow& window) : owner_(owner), window_(window) {}
        bool executeCommand(uint16_t id) override;
        commands::CommandState commandState(uint16_t id) const override;
        commands::CommandTarget* activeView() override;
        void commitActiveLine() override;
        bool isClosed() const override;

    private:
        EditorStartup& owner_;
        MainWindow& window_;
    };
    std::unique_ptr<Commands> commands_;
};

}  // namespace tirn::gui
