// The editor's start and end on Qt: runs the core start-up order with the real
// main window and wires projects, auto-save and the instance socket to it.
#pragma once

#include <QObject>
#include <memory>
#include <string>
#include <vector>

#include "core/app/startup/startup_sequence.h"
#include "core/app/startup/untitled_counter.h"
#include "core/commands/command_target.h"
#include "core/frame/app_context.h"
#include "gui/app/handover_receiver.h"

namespace tirn {
class Host;
enum class DataFile;
}
namespace tirn::script::editor {
class EditorScriptBuiltins;
}

namespace tirn::gui {

class MainWindow;
class DocumentWindow;
class InstanceClient;
class InstanceServer;
class StartLock;
class ProjectSession;
class AutoSaveSession;
class MarkListBar;
class NewOfTypeCommands;
class EditorBuiltinsWindow;
class ResidentSession;
class MacroCommands;

class EditorStartup : public QObject, public startup::StartupHost, private HandOverTarget {
    Q_OBJECT
public:
    EditorStartup(Host& host, AppContext& context);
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
    // Command handlers this part owns: New, AutoBackupByHand, Save Work & Exit,
    // the project commands, TirnOpen and the recently-used dialog. False for any other id.
    bool executeCommand(commands::CommandId id);
    // Whether executeCommand takes `id`.
    static bool handles(commands::CommandId id);

private:
    // StartupHost
    void prepareSettings() override;
    std::optional<startup::RunningEditor> findRunningEditor() override;
    bool independentRequested() override;
    int multiInstanceSetting() override;
    bool handOver(const std::vector<std::string>& args) override;
    void loadSettings() override;
    bool createMainFrame(startup::InstanceRole role) override;
    bool openProject(const std::string& path) override;
    std::string takeCurrentProject() override;
    void setCurrentProject(const std::string& path) override;
    bool restoreWorkspace() override;
    int recoverAutoSaved() override;
    int openFromCommandLine(const std::vector<std::string>& rest, const startup::StartOptions& options) override;
    int documentCount() override;
    void newDocument() override;
    // The plain new document with the pending extension a type command left ("" for DefExt's).
    void newDocumentOfExtension(const std::string& pending);
    void showMainWindow(startup::MainWindowShow show) override;
    bool residentSetting() override;
    void startScripts(const std::string& startupScript) override;
    void endStarting() override;
    void hideToNotificationArea() override;
    void postCommand(commands::CommandId command) override;
    void refreshTitles() override;
    void startAutoSaveClock() override;
    void emptyWorkFolder() override;
    void saveUserData() override;
    void deleteRecoveryFiles() override;

    // OpenTarget and HandOverTarget
    std::optional<ChosenFiles> choosePatternFiles(const std::string& folder, const std::string& pattern) override;
    void setOpenOptions(const startup::StartOptions& options) override { options_ = options; }

    struct OwnCommand;
    static const OwnCommand* findOwnCommand(commands::CommandId id);
    void startIndependentEditor();
    std::vector<DocumentWindow*> documentWindows() const;
    void applyDocumentSettings();
    void makeScriptBuiltins();
    void openScriptAtLine(const std::string& path, int line);
    std::string dataFile(DataFile file) const;

    Host& host_;
    AppContext& context_;
    std::string programPath_, dataFolder_, defaultsFolder_, socketPath_;
    bool firstRun_ = false;
    int ansiCodePage_ = 1252;
    startup::StartOptions options_;     // the switches of the command line being opened
    MainWindow* window_ = nullptr;
    MarkListBar* markList_ = nullptr;   // a dock of the window, which owns it
    std::unique_ptr<StartLock> startLock_;
    std::unique_ptr<InstanceClient> client_;
    std::unique_ptr<InstanceServer> server_;
    std::unique_ptr<ProjectSession> projects_;
    std::unique_ptr<AutoSaveSession> autoSave_;
    std::unique_ptr<NewOfTypeCommands> newOfType_;
    // The editor's script built-ins, which the script runner hands every call it
    // does not take itself; declared first so they outlive the runner.
    std::unique_ptr<EditorBuiltinsWindow> scriptWindow_;
    std::unique_ptr<script::editor::EditorScriptBuiltins> editorBuiltins_;
    std::unique_ptr<ResidentSession> scripts_;   // the script runner, its events and menus
    std::unique_ptr<MacroCommands> macros_;
    bool independent_ = false;
    startup::UntitledCounter untitled_;

    // Puts the commands this part owns in front of the main window's own.
    class Commands : public commands::FrameTarget {
    public:
        Commands(EditorStartup& owner, MainWindow& window) : owner_(owner), window_(window) {}
        bool executeCommand(commands::CommandId id) override;
        commands::CommandState commandState(commands::CommandId id) const override;
        bool handles(commands::CommandId id) const override;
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
