// The key-macro commands of the main window: RecordKey, PlayKey, SaveMacro
// and LoadMacro with their menu states, and the status-bar pane that shows
// while a macro is being recorded.
#pragma once

#include <optional>
#include <string>

#include "core/commands/command_id.h"
#include "core/commands/command_target.h"
#include "core/script/prepare_script.h"

class QLabel;

namespace tirn {
struct AppContext;
}
namespace tirn::script {
class ScriptRunner;
}

namespace tirn::gui {

class MainWindow;

class MacroCommands {
public:
    MacroCommands(MainWindow& window, AppContext& context, script::ScriptRunner& runner, int codePage);

private:
    bool execute(commands::CommandId id);
    void showRecording();
    std::optional<std::string> askFile(bool save);

    MainWindow& window_;
    AppContext& context_;
    script::ScriptRunner& runner_;
    int codePage_;
    QLabel* indicator_ = nullptr;   // owned by the status bar
};

}  // namespace tirn::gui
