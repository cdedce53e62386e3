// What receives command ids: the active edit view and the main frame implement
// this; the router below decides which one gets an id.
#pragma once

#include <cstdint>

#include "core/commands/command_id.h"

namespace tirn::commands {

struct CommandState {
    bool enabled = true;
    bool checked = false;
};

class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    // Runs the command; false when this target has no handler for it.
    virtual bool executeCommand(CommandId id) = 0;
    // Enabled and checked state for menus and toolbars; targets without an
    // opinion leave the default (enabled, unchecked).
    virtual CommandState commandState(CommandId id) const {
        (void)id;
        return {};
    }
    // Whether executeCommand carries `id` out, answered from the tables it
    // dispatches by, without running anything. Menu items and buttons of a
    // command no target carries out are greyed; a target without tables
    // answers true and greys nothing.
    virtual bool handles(CommandId id) const {
        (void)id;
        return true;
    }
};

// What an edit view offers beyond running commands: key dispatch asks about
// the selection and starts Shift selections; frame commands first have the
// line being edited put back into its document.
class ViewTarget : public CommandTarget {
public:
    virtual bool hasSelection() const { return false; }
    // Shift held on a movement key with ShiftSelect: begin a selection at the
    // caret when none is active, so the movement extends it.
    virtual void startShiftSelection() {}
    virtual void commitLine() {}
    // True while the view waits for a character typed as such (a control code
    // after InputCtrl): the key table leaves the next key alone.
    virtual bool takesNextKeyAsText() const { return false; }
    // The key behind the commands that run next (0 after dispatch): a view
    // that repeats movement keys on its own timer starts it from the key's
    // press and ignores the system's auto-repeat of the same key.
    virtual void setKeyInProgress(int hostKey, bool autoRepeat) {
        (void)hostKey;
        (void)autoRepeat;
    }
};

// The main frame: it handles frame commands and knows the active view.
class FrameTarget : public CommandTarget {
public:
    // The active edit view, or null when no document is open.
    virtual CommandTarget* activeView() = 0;
    // Before a frame command runs from a key, the view puts the line being
    // edited back into its document so the command sees the current text.
    virtual void commitActiveLine() {}
    // True once the main window has closed (or is hidden after a resident
    // close); a script that asked for an exit must not go on after that.
    virtual bool isClosed() const { return false; }
    // A key, menu item or button reached a command that has no handler in
    // this version: say so on the status bar (the router has already beeped).
    virtual void reportUnavailable(CommandId id) { (void)id; }
};

}  // namespace tirn::commands
