// The order in which the editor starts and ends, driving whatever hosts it
// through `StartupHost`.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/app/startup/instance_role.h"
#include "core/app/startup/start_options.h"
#include "core/app/startup/switches.h"
#include "core/commands/command_id.h"

namespace tirn::startup {

enum class MainWindowShow { Hidden, SavedPlacement, AsPlacedByProject };

// Each step the start-up sequence asks of the application. Defaults do
// nothing so a host implements only what it has.
class StartupHost {
public:
    virtual ~StartupHost() = default;
    // Before anything else: paths, data folder, first-run copies, INI cache, language.
    virtual void prepareSettings() {}
    // The running editor, when there is one.
    virtual std::optional<RunningEditor> findRunningEditor() { return std::nullopt; }
    virtual bool independentRequested() { return false; }
    virtual int multiInstanceSetting() { return 0; }
    // Hands the arguments over; true only when the running editor acknowledged.
    virtual bool handOver(const std::vector<std::string>&) { return false; }
    // Settings, keyword/data/history files, key definitions.
    virtual void loadSettings() {}
    // The main window; false ends the process.
    virtual bool createMainFrame(InstanceRole /*role*/) { return true; }
    // What the editor opens first: a project, the workspace, recovered files or the named files.
    virtual bool openProject(const std::string&) { return false; }
    virtual std::string takeCurrentProject() { return {}; }   // reads `CurrProj`, writes it back empty
    virtual void setCurrentProject(const std::string&) {}
    virtual bool restoreWorkspace() { return false; }
    virtual int recoverAutoSaved() { return 0; }
    virtual int openFromCommandLine(const std::vector<std::string>&, const StartOptions&) { return 0; }
    virtual int documentCount() { return 0; }
    virtual void newDocument() {}
    // Showing the window, start-up scripts and the clocks.
    virtual void showMainWindow(MainWindowShow) {}
    virtual bool residentSetting() { return false; }
    virtual void startScripts(const std::string& /*startupScript*/) {}
    virtual void endStarting() {}
    virtual void hideToNotificationArea() {}
    // Runs the command once the event loop is going; it holds the command's number.
    virtual void postCommand(commands::CommandId /*command*/) {}
    virtual void refreshTitles() {}
    virtual void startAutoSaveClock() {}
    // Ending.
    virtual void emptyWorkFolder() {}
    virtual void saveUserData() {}
    virtual void deleteRecoveryFiles() {}
};

struct StartupOutcome {
    bool run = false;                 // false: end the process (handed over, or no window)
    InstanceRole role = InstanceRole::Editor;
    StartOptions options;
    int recovered = 0;
};

// Starts the editor for the arguments after the program name.
StartupOutcome runStartup(StartupHost& host, const std::vector<std::string>& args, const PathExists& exists);
// Ends the editor: empties the work folder, saves the user data, removes recovery files.
void runShutdown(StartupHost& host);

}  // namespace tirn::startup
