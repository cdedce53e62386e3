// Turns key presses into commands: modifiers, two-stroke prefixes with their
// pause and popup menu, the selection cases, then the command table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/commands/command_router.h"
#include "core/commands/command_table.h"
#include "core/commands/key_stroke.h"

namespace tirn::commands {

// One item of the two-stroke popup menu.
struct PopupItem {
    std::string text;   // "&L: FlipCase"
    CommandId id = CommandId::None;
    bool separatorBefore = false;
};

// What the dispatcher asks of the window around it. Every method has a
// harmless default so a host only answers what it has.
class KeyDispatchHost {
public:
    virtual ~KeyDispatchHost() = default;
    virtual void startTwoStrokeTimer(int milliseconds) { (void)milliseconds; }
    virtual void stopTwoStrokeTimer() {}
    // "Ctrl+K^" while a prefix waits; restoreIdleStatus puts back the idle text.
    virtual void showStatus(const std::string& text) { (void)text; }
    virtual void restoreIdleStatus() {}
    // The input method is off while a prefix waits, so the second letter is a key.
    virtual void setInputMethodEnabled(bool on) { (void)on; }
    // Resident scripts see every stroke first (event 8); false cancels it.
    // A script may also change the stroke.
    virtual bool offerKeyToScripts(KeyStroke& key) { (void)key; return true; }
    // Shows the popup; returns the picked command or None.
    virtual CommandId showTwoStrokePopup(const std::vector<PopupItem>& items) {
        (void)items;
        return CommandId::None;
    }
    // Shift+Tab without a selection goes to the mark list when it is shown.
    virtual bool focusMarkList() { return false; }
    // Slow scrolling runs "until any key is pressed".
    virtual void stopSlowScroll() {}
    // Shift on a movement key with ShiftSelect: the view starts a selection.
    virtual void startShiftSelection() {}
};

struct KeyPress {
    int virtualKey = 0;        // Windows virtual-key number, unfolded
    ModifierState held;
    int repeat = 1;            // auto-repeat count
    bool fromView = true;      // false: the empty main window (no document open)
    bool hasSelection = false;
};

struct KeyOptions {
    bool shiftSelect = true;   // ShiftSelect
    bool twoStrokeMenu = true; // TwoMenu
    int twoStrokeDelayMs = 500;  // TwoDelay
};

struct KeyOutcome {
    // The key's text may be typed: no row ran, no prefix took the key and no
    // script cancelled it.
    bool typeText = true;
    // Shift held on a movement key with ShiftSelect: the view extends a selection.
    bool shiftSelecting = false;
    KeyStroke stroke;          // the stroke that was looked up, if any
    std::vector<CommandId> ran; // commands that were run
};

class KeyDispatcher {
public:
    KeyDispatcher(CommandTable& table, CommandRouter& router, KeyDispatchHost& host)
        : table_(table), router_(router), host_(host) {}

    void setOptions(const KeyOptions& o) { options_ = o; }
    const KeyOptions& options() const { return options_; }

    KeyOutcome keyDown(const KeyPress& press);
    // The view's context-menu request: the right button as a key.
    KeyOutcome contextMenuRequest(ModifierState held, bool fromView = true);
    void twoStrokeTimerFired();

    bool prefixPending() const { return pending_ != 0; }
    char pendingPrefix() const { return char(pending_); }
    // The key code last dispatched (user menus open at the mouse after a click).
    uint8_t lastKeyCode() const { return lastKeyCode_; }

    // The popup items of a prefix, in table order with group separators.
    std::vector<PopupItem> popupItems(char prefix) const;

private:
    KeyOutcome dispatch(KeyStroke stroke, const KeyPress& press);
    void cancelPending();

    CommandTable& table_;
    CommandRouter& router_;
    KeyDispatchHost& host_;
    KeyOptions options_;
    uint8_t pending_ = 0;
    uint8_t lastKeyCode_ = KeyNone;
};

}  // namespace tirn::commands
