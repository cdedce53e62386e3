// The interim movement keys; the command table takes over key dispatch.
#include "gui/view/view_keys.h"

#include "core/view/view_command_ids.h"

namespace tirn::gui {

// Finds the table row with this key and the same Ctrl state. Shift does not affect the match and
// other modifiers are not checked. With no match, the returned ViewKey has command 0.
ViewKey viewKeyFor(int key, Qt::KeyboardModifiers modifiers) {
    struct Row { int key; bool ctrl; int command; bool repeats; };
    static constexpr Row kKeys[] = {
        {Qt::Key_Up, false, view::CmdCsrUp, true},
        {Qt::Key_Down, false, view::CmdCsrDown, true},
        {Qt::Key_Left, false, view::CmdCsrLeft, true},
        {Qt::Key_Right, false, view::CmdCsrRight, true},
        {Qt::Key_Left, true, view::CmdWordLeft, false},
        {Qt::Key_Right, true, view::CmdWordRight, false},
        {Qt::Key_Up, true, view::CmdNormalRlDn, true},
        {Qt::Key_Down, true, view::CmdNormalRlUp, true},
        {Qt::Key_Home, false, view::CmdBegLine, false},
        {Qt::Key_End, false, view::CmdEndLine, false},
        {Qt::Key_PageUp, false, view::CmdPageDown, false},
        {Qt::Key_PageDown, false, view::CmdPageUp, false},
        {Qt::Key_A, true, view::CmdSelectAll, false},
    };
    const bool ctrl = modifiers & Qt::ControlModifier;
    for (const Row& r : kKeys) {
        if (r.key == key && r.ctrl == ctrl) {
            // Shift sets extend for every command except select-all, so Ctrl+Shift+A still selects
            // everything with extend false.
            const bool shift = (modifiers & Qt::ShiftModifier) && r.command != view::CmdSelectAll;
            return {r.command, shift, r.repeats};
        }
    }
    return {};
}

}  // namespace tirn::gui
