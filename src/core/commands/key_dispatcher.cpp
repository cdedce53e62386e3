// The key dispatch state machine: one pending two-stroke prefix for the whole
// application, the pause before its popup, and the lookup in the command table.
#include "core/commands/key_dispatcher.h"

#include <array>

namespace tirn::commands {

namespace {

constexpr uint8_t kTab = 9, kDel = 46;

// With a selection these strokes act on the selection whatever they are bound to.
struct SelectionKey {
    KeyStroke stroke;
    CommandId id;
};
// Checked before the command table, so these strokes ignore their user bindings only while a view
// has a selection.
constexpr std::array<SelectionKey, 3> kSelectionKeys{{
    {{kTab, ModNone}, CommandId::Indent},
    {{kTab, ModShift}, CommandId::BackInd},
    {{kDel, ModShift}, CommandId::EditCut},
}};

// These virtual keys return the default outcome (typeText true) before any other step, so they
// neither cancel a pending prefix nor reach the table.
bool isIgnoredKey(int vk) { return (vk >= 16 && vk <= 25) || vk == 229; }

}  // namespace

// Does nothing when no prefix waits, so the timer, status and input-method calls happen once per
// prefix. It undoes what keyDown set up when the prefix was taken.
void KeyDispatcher::cancelPending() {
    if (!pending_) return;
    pending_ = 0;
    host_.stopTwoStrokeTimer();
    host_.restoreIdleStatus();
    host_.setInputMethodEnabled(true);
}

KeyOutcome KeyDispatcher::keyDown(const KeyPress& press) {
    KeyOutcome out;
    if (isIgnoredKey(press.virtualKey)) return out;

    bool folded = false;
    const uint8_t code = foldKeyCode(press.virtualKey, &folded);
    // The pending flag is passed so that a plain letter can still count as a command key while a
    // prefix waits.
    if (!isCommandKey(code, folded, press.held.ctrl, pending_ != 0)) {
        // A character key after a prefix drops the prefix and is typed as usual.
        cancelPending();
        return out;
    }
    host_.stopSlowScroll();

    const bool shiftSelect = press.fromView && options_.shiftSelect;
    // Shift selection is decided here, before the stroke is built, because modifierByte is also
    // told whether ShiftSelect applies to this key.
    out.shiftSelecting = shiftSelect && press.held.shift && !shiftCountsWithShiftSelect(code);
    KeyStroke stroke{code, modifierByte(code, press.held, shiftSelect)};

    // The prefix is cancelled first, so the timer and status text are reset whatever the second
    // key is. A second key outside 65..95 falls through and is dispatched as an ordinary stroke,
    // without the prefix.
    if (pending_) {
        const uint8_t prefix = pending_;
        cancelPending();
        // The second letter's control value (code minus 64, 1..31) takes the place of the modifier
        // byte. For example, prefix K then L (76) gives {K, 12}, whether or not Ctrl was held on
        // the L.
        if (code >= 65 && code <= 95) {
            // Ctrl+K then L and Ctrl+K then Ctrl+L are the same stroke; the
            // letter is never typed.
            KeyOutcome r = dispatch({prefix, uint8_t(code - 64)}, press);
            r.typeText = false;
            r.shiftSelecting = false;
            return r;
        }
    } else if (stroke.mods == ModCtrl && table_.isPrefix(code)) {
        pending_ = code;
        host_.setInputMethodEnabled(false);
        host_.showStatus(std::string("Ctrl+") + char(code) + '^');
        if (options_.twoStrokeMenu) host_.startTwoStrokeTimer(options_.twoStrokeDelayMs);
        out.typeText = false;
        return out;
    }
    // The selection starts before the movement command runs so that the movement extends it.
    // dispatch knows nothing of Shift selection, so its flag is copied back onto the result.
    if (out.shiftSelecting) host_.startShiftSelection();
    KeyOutcome r = dispatch(stroke, press);
    r.shiftSelecting = out.shiftSelecting;
    return r;
}

KeyOutcome KeyDispatcher::contextMenuRequest(ModifierState held, bool fromView) {
    KeyPress press;
    press.virtualKey = KeyRButton;
    press.held = held;
    press.fromView = fromView;
    cancelPending();
    // The modifier byte is built with ShiftSelect off, so Shift stays part of a right-button
    // stroke.
    return dispatch({KeyRButton, modifierByte(KeyRButton, held, false)}, press);
}

KeyOutcome KeyDispatcher::dispatch(KeyStroke stroke, const KeyPress& press) {
    KeyOutcome out;
    // Recorded before the scripts see the stroke, so even a stroke a script cancels counts as the
    // last key.
    lastKeyCode_ = stroke.code;
    // A script may rewrite the stroke. The lookup and out.stroke then use the rewritten one, and a
    // stroke a script cleared stops at the next check.
    if (!host_.offerKeyToScripts(stroke)) {
        out.typeText = false;
        return out;
    }
    out.stroke = stroke;
    if (stroke.code == 0 || stroke.isNone()) {
        out.typeText = false;
        return out;
    }
    if (press.fromView) {
        if (press.hasSelection) {
            for (const auto& s : kSelectionKeys) {
                if (s.stroke == stroke) {
                    router_.executeById(s.id);
                    out.ran.push_back(s.id);
                    out.typeText = false;
                    return out;
                }
            }
        } else if (stroke == KeyStroke{kTab, ModShift} && host_.focusMarkList()) {
            out.typeText = false;
            return out;
        }
    }

    FrameTarget* frame = router_.frame();
    // A repeat count below 1 is run once.
    const int repeat = press.repeat < 1 ? 1 : press.repeat;
    for (int row : table_.findAllByKey(stroke)) {
        const CommandEntry& e = table_.row(size_t(row));
        if (e.isView()) {
            // The empty main window posts only frame commands.
            if (!press.fromView) continue;
        } else if (frame) {
            // Every frame row run from a key first has the active view's line committed, including
            // when the key came from a view.
            frame->commitActiveLine();
        }
        router_.executeById(e.command, repeat);
        out.ran.push_back(e.command);
        out.typeText = false;
        // The edit view runs the first row only; the empty window every
        // frame row that holds the stroke.
        if (press.fromView) break;
    }
    return out;
}

std::vector<PopupItem> KeyDispatcher::popupItems(char prefix) const {
    std::vector<PopupItem> items;
    // group counts the group-start rows passed so far, and lastGroup is the group of the previous
    // item added. A separator goes between two items only when they come from different groups,
    // never before the first item.
    int group = -1, lastGroup = -1;
    for (size_t i = 0; i < table_.size(); ++i) {
        if (table_.isGroupStart(i)) ++group;
        const CommandEntry& e = table_.row(i);
        for (const KeyStroke& k : e.keys) {
            if (k.code != uint8_t(prefix) || !k.isTwoStroke()) continue;
            PopupItem item;
            item.text = std::string("&") + k.secondLetter() + ": " +
                        std::string(commandShortName(e.command));
            item.id = e.command;
            item.separatorBefore = !items.empty() && group != lastGroup;
            lastGroup = group;
            items.push_back(std::move(item));
            // One item per row, even when both of its keys use this prefix.
            break;
        }
    }
    return items;
}

void KeyDispatcher::twoStrokeTimerFired() {
    if (!pending_) return;
    const char prefix = char(pending_);
    // Cancelled before the popup opens, so the status text, timer and input method are back to
    // idle while the menu is shown.
    cancelPending();
    const CommandId id = host_.showTwoStrokePopup(popupItems(prefix));
    if (id == CommandId::None) return;
    const int row = table_.findById(id);
    if (row >= 0) {
        // The scripts are offered the picked row's two-stroke key with this prefix, as if it had
        // been typed. A script cancelling it stops the command.
        for (KeyStroke k : table_.row(size_t(row)).keys) {
            if (k.code == uint8_t(prefix) && k.isTwoStroke()) {
                if (!host_.offerKeyToScripts(k)) return;
                break;
            }
        }
        if (!table_.row(size_t(row)).isView() && router_.frame())
            router_.frame()->commitActiveLine();
    }
    // An id the table has no row for is still run, without the script offer or the line commit.
    router_.executeById(id);
}

}  // namespace tirn::commands
