// The order in which the editor starts (`InitInstance`) and ends
// (`ExitInstance`), driving whatever hosts it through `StartupHost`.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/app/startup/instance_role.h"
#include "core/app/startup/start_options.h"
#include "core/app/startup/switches.h"

namespace tirn::startup {

enum class MainWindowShow { Hidden, SavedPlacement, AsPlacedByProject };

// Each step the start-up sequence asks of the application. Defaults do
// nothing so a host implements only what it has.
class StartupHost {
public:
    virtual ~StartupHost() = default;
    // Steps 1-4: paths, data folder, first-run copies, INI cache, language.
    virtual void prepareSettings() {}
    // Step 6: the running editor, when there is one.
    virtual std::optional<RunningEditor> findRunningEditor() { return std::nullopt; }
    virtual bool independentRequested() { return false; }
    virtual int multiInstanceSetting() { return 0; }
    // Hands the arguments over; true only when the running editor acknowledged.
    virtual bool handOver(const std::vector<std::string>&) { return false; }
    // Steps 9-11: settings, keyword/data/history files, key definitions.
    virtual void loadSettings() {}
    // Step 12; false ends the process.
    virtual bool createMainFrame() { return true; }
    // Step 14.
    virtual bool openProject(const std::string&) { return false; }
    virtual std::string takeCurrentProject() { return {}; }   // reads `CurrProj`, writes it back empty
    virtual void setCurrentProject(const std::string&) {}
    virtual bool restoreWorkspace() { return false; }
    virtual int recoverAutoSaved() { return 0; }
    virtual int openFromCommandLine(const std::vector<std::string>&, const StartOptions&) { return 0; }
    virtual int documentCount() { return 0; }
    virtual void newDocument() {}
    // Steps 15-22.
    virtual void showMainWindow(MainWindowShow) {}
    virtual bool residentSetting() { return false; }
    virtual void startScripts(const std::string& /*startupScript*/) {}
    virtual void endStarting() {}
    virtual void hideToNotificationArea() {}
    virtual void postCommand(int /*commandId*/) {}
    virtual void refreshTitles() {}
    virtual void startAutoSaveClock() {}
    // ExitInstance.
    virtual void emptyWorkFolder() {}
    virtual void saveUserData() {}
    virtual void deleteRecoveryFiles() {}
};

// Command ids posted after start-up.
constexpr int kCommandPrintPreview = 57609;
constexpr int kCommandGrep = 32782;

struct StartupOutcome {
    bool run = false;                 // false: end the process (handed over, or no window)
    InstanceRole role = InstanceRole::Editor;
    StartOptions options;
    int recovered = 0;
};

// `InitInstance` for the arguments after the program name.
StartupOutcome runInitInstance(StartupHost& host, const std::vector<std::string>& args, const PathExists& exists);
// `ExitInstance`.
void runExitInstance(StartupHost& host);

}  // namespace tirn::startup
