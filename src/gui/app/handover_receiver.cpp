// What the running editor does with the command line a later start handed
// over: it comes to the front and opens the project and files named there.
#include "gui/app/handover_receiver.h"

#include <unistd.h>

#include <QDir>

#include "core/app/startup/switches.h"
#include "gui/app/qt_paths.h"
#include "gui/frame/main_window.h"

namespace tirn::gui {
namespace {

bool pathExists(const std::string& p) { return ::access(p.c_str(), F_OK) == 0; }

}  // namespace

void receiveHandOver(const QString& folder, const QStringList& args, MainWindow& window, HandOverTarget& target) {
    std::vector<std::string> list;
    for (const QString& a : args) list.push_back(spath(a));
    const std::string base = spath(folder);
    // Names are relative to the sender's folder, and so are "/" tokens that may be files.
    startup::ParsedCommandLine parsed =
        startup::parseSwitches(list, [&](const std::string& p) { return pathExists(startup::resolveAgainst(base, p)); });
    if (!folder.isEmpty()) QDir::setCurrent(folder);
    // The editor comes to the front, out of the notification area if need be.
    if (window.isHidden()) window.showAtSavedPlacement();
    else if (window.isMinimized()) window.showNormal();
    window.raise();
    window.activateWindow();
    target.setOpenOptions(parsed.options);
    bool project = false;
    if (!parsed.options.project.empty()) project = target.openProject(startup::resolveAgainst(base, parsed.options.project));
    const int opened = startup::openFromCommandLine(parsed.rest, base, parsed.options, pathExists, target);
    // A start without file names asks for a new document, as at start-up.
    if (parsed.rest.empty() && !project && opened == 0) target.newDocument();
    target.setOpenOptions({});
}

}  // namespace tirn::gui
