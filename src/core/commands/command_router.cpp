// Delivery of command ids to the view or the frame.
#include "core/commands/command_router.h"

#include <string>

#include "core/app/string_table.h"
#include "core/host.h"

namespace tirn::commands {

namespace {
constexpr int kFunctionNotFound = 44;
constexpr int kAppTitle = 90001;

}  // namespace

ExecResult CommandRouter::executeById(CommandId id, int repeat) {
    if (!frame_ || id == CommandId::None) return ExecResult::Unhandled;
    const int row = table_.findById(id);
    CommandTarget* view = frame_->activeView();
    bool handled = false;
    for (int n = 0; n < repeat; ++n) {
        if (recorder_) recorder_->commandStarted(id);
        if (row >= 0 && table_.row(size_t(row)).isView()) {
            // With no edit view open a view command does nothing, by design.
            if (!view) {
                if (recorder_) recorder_->commandEnded(id, false);
                return ExecResult::Done;
            }
            handled = view->executeCommand(id);
            // View commands about the main window's bars (MarkList shows the
            // mark list of this view's document) are the frame's to carry out.
            if (!handled) handled = frame_->executeCommand(id);
            lastViewCommand_ = id;
        } else {
            // Frame commands (and ids that only menus send): the frame first,
            // then the view, which carries the document's own handlers (save,
            // close) the way the document took them in the old routing.
            handled = frame_->executeCommand(id);
            if (!handled) {
                view = frame_->activeView();
                handled = view && view->executeCommand(id);
            }
        }
        if (recorder_) recorder_->commandEnded(id, handled);
        if (!handled) break;
        view = frame_->activeView();
    }
    if (handled) return ExecResult::Done;
    // Said once here, whoever sent the id: a key, a menu, a button or a script.
    host_.beep();
    frame_->reportUnavailable(id);
    return ExecResult::Unhandled;
}

ExecResult CommandRouter::executeByName(std::string_view name) {
    const int row = table_.findByName(name);
    if (row < 0) {
        host_.messageBox(fillIn(str(kFunctionNotFound), {name}), str(kAppTitle), MbOk);
        return ExecResult::NotFound;
    }
    const CommandId id = table_.row(size_t(row)).command;
    ExecResult r = executeById(id);
    if (isExitCommand(id) && frame_ && frame_->isClosed()) return ExecResult::StopScript;
    return r;
}

CommandState CommandRouter::stateOf(CommandId id) const {
    if (!frame_) return {false, false};
    const int row = table_.findById(id);
    CommandTarget* view = frame_->activeView();
    // A command nobody carries out yet is greyed rather than beeping when picked.
    if (!frame_->handles(id) && !(view && view->handles(id))) return CommandState{false, false};
    if (row >= 0 && table_.row(size_t(row)).isView()) {
        if (!view) return CommandState{false, false};
        // A view command the frame carries out (a bar of the window) may be checked there.
        CommandState st = view->commandState(id);
        st.checked = st.checked || frame_->commandState(id).checked;
        return st;
    }
    return frame_->commandState(id);
}

}  // namespace tirn::commands
