// The order in which the editor starts and ends, driving whatever hosts it
// through `StartupHost`.
#include "core/app/startup/startup_sequence.h"

namespace tirn::startup {
namespace {

// Without file names: a /W project, the project Save Work & Exit left
// in `CurrProj`, the workspace file, crash recovery, or a new document.
bool openPreviousWork(StartupHost& host, StartupOutcome& out, bool& placedByProject) {
    if (!out.options.project.empty() && host.openProject(out.options.project)) return placedByProject = true;
    const std::string resumed = host.takeCurrentProject();
    if (!resumed.empty() && host.openProject(resumed)) return placedByProject = true;
    if (host.restoreWorkspace()) return placedByProject = true;
    // An independent editor never offers recovery: the files may be the first editor's.
    if (out.role != InstanceRole::Independent) out.recovered = host.recoverAutoSaved();
    if (out.recovered == 0) host.newDocument();
    return true;
}

void openNamedFiles(StartupHost& host, StartupOutcome& out, const std::vector<std::string>& rest,
                    bool& placedByProject) {
    if (!out.options.project.empty() && host.openProject(out.options.project)) placedByProject = true;
    const int opened = host.openFromCommandLine(rest, out.options);
    // A project named by /W counts as something opened: its files are there.
    if ((opened == 0 && !placedByProject) || host.documentCount() == 0) {
        const std::string current = host.takeCurrentProject();
        if (!placedByProject) host.setCurrentProject(current);
        // Never leave the editor without a document.
        if (current.empty() || host.documentCount() == 0) host.newDocument();
    }
}

}  // namespace

StartupOutcome runStartup(StartupHost& host, const std::vector<std::string>& args, const PathExists& exists) {
    StartupOutcome out;
    host.prepareSettings();
    ParsedCommandLine parsed = parseSwitches(args, exists);
    out.options = parsed.options;
    out.role = decideInstanceRole(host.independentRequested(), host.multiInstanceSetting(), out.options,
                                  host.findRunningEditor());
    if (out.role == InstanceRole::HandOver) {
        if (host.handOver(args)) return out;   // the running editor has it: this process ends
        // Nobody took it (a crashed editor's socket): this process becomes the editor.
        out.role = InstanceRole::Editor;
    }
    host.loadSettings();
    // The window is made knowing whether it is an independent editor: that one
    // must not take the hand-overs meant for the first.
    if (!host.createMainFrame(out.role)) return out;

    bool placedByProject = false;
    if (args.empty()) openPreviousWork(host, out, placedByProject);
    else openNamedFiles(host, out, parsed.rest, placedByProject);

    const bool startHidden = host.residentSetting() && out.options.residentStart;
    if (startHidden) host.showMainWindow(MainWindowShow::Hidden);
    else host.showMainWindow(placedByProject ? MainWindowShow::AsPlacedByProject : MainWindowShow::SavedPlacement);

    host.startScripts(out.options.script);
    host.endStarting();
    if (startHidden) {
        host.hideToNotificationArea();
    } else {
        using commands::CommandId, commands::commandNumber;
        if (out.options.preview) host.postCommand(CommandId::PrintPreview);
        if (out.options.openGrep) host.postCommand(CommandId::Grep);
    }
    if (out.recovered > 0) host.refreshTitles();
    host.startAutoSaveClock();
    out.run = true;
    return out;
}

void runShutdown(StartupHost& host) {
    host.emptyWorkFolder();
    host.saveUserData();
    host.deleteRecoveryFiles();
}

}  // namespace tirn::startup
