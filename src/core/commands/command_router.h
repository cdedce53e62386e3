// Runs commands by id or by name: view commands go to the active view, frame
// commands to the main frame. Menus, keys, macros and scripts all come here.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/commands/command_table.h"
#include "core/commands/command_target.h"
#include "core/commands/key_macro.h"

namespace tirn {
class Host;
}

namespace tirn::commands {

enum class ExecResult {
    Done,        // the command ran (or was a no-op such as a view command without a view)
    NotFound,    // no command of that name; string 44 was shown
    Unhandled,   // no target took the id
    StopScript,  // an exit command ran and the window is closing: the calling script must unwind
};

class CommandRouter {
public:
    CommandRouter(const CommandTable& table, Host& host) : table_(table), host_(host) {}

    void setFrame(FrameTarget* frame) { frame_ = frame; }
    // The key-macro recorder hears of every command that runs here.
    void setRecorder(MacroRecorder* recorder) { recorder_ = recorder; }
    FrameTarget* frame() const { return frame_; }

    ExecResult executeById(CommandId id, int repeat = 1);
    // The number form, for callers that still hold a bare number.
    // The script built-in COMMAND and played-back macros. Unknown names show
    // string 44. Frame commands run synchronously here, so the caller sees
    // their effect; an exit command returns StopScript once the window closed.
    ExecResult executeByName(std::string_view name);

    // Enabled and checked state of an id for menus, toolbars and the key bar.
    CommandState stateOf(CommandId id) const;

    CommandId lastViewCommand() const { return lastViewCommand_; }

private:
    const CommandTable& table_;
    Host& host_;
    FrameTarget* frame_ = nullptr;
    MacroRecorder* recorder_ = nullptr;
    CommandId lastViewCommand_ = CommandId::None;
};

}  // namespace tirn::commands
