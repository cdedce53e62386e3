// The editor's script runner and what hangs on it: start-up scripts, the
// resident scripts' document, closing and tick events, and the commands
// TsrMenu, RunScript and Addin0..AddinF with their menu states.
#pragma once

#include <QPoint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/commands/command_id.h"
#include "core/commands/command_target.h"
#include "core/script/script_runner.h"

class QWidget;

namespace tirn {
struct AppContext;
class Host;
}

namespace tirn::gui {

class MainWindow;
class QtHost;

// Where a popup of scripts opens: at the caret of the focused edit view, or
// at the mouse pointer when there is none or the right button is down.
QPoint scriptPopupPosition();
// Shows "&1: ..." items as a popup; the index picked, -1 for none.
int chooseFromPopup(QWidget* parent, const std::vector<std::string>& items);

class ResidentSession {
public:
    // `openAtLine` opens a script source, with the caret on a line when one
    // is given (where a compile error is shown; 0: just open it).
    // Scripts talk to the user through `host` when one is given (tests), else
    // through message boxes over the window.
    ResidentSession(MainWindow& window, AppContext& context, script::ScriptFolders folders, int codePage,
                    std::function<void(const std::string& path, int line)> openAtLine, Host* host = nullptr);
    ~ResidentSession();
    ResidentSession(const ResidentSession&) = delete;
    ResidentSession& operator=(const ResidentSession&) = delete;

    script::ScriptRunner& runner() { return *runner_; }

    // Start-up: TsrScript, then every add-in slot that was resident, then
    // the script the command line names (/A).
    void startScripts(const std::string& commandLineScript);
    // Before the data file is written: each add-in slot remembers whether its
    // script is resident now.
    void markResidentSlots();

private:
    bool execute(commands::CommandId id);
    bool state(commands::CommandId id, commands::CommandState& st) const;
    void runScriptOnEditor();
    void notifyScripts(int event);
    void showLibrary();

    MainWindow& window_;
    AppContext& context_;
    std::unique_ptr<QtHost> ownHost_;
    Host& host_;
    std::unique_ptr<script::ScriptRunner> runner_;
    std::function<void(const std::string& path, int line)> openAtLine_;
    int libraryPage_ = 0;   // the library opens at the page it was left on
};

}  // namespace tirn::gui
