// The NUM and CAPS lock states for the status bar. Only an X11 display can be
// asked (through its keyboard indicators); elsewhere the state is unknown.
#pragma once

namespace tirn::gui {

struct LockKeyState {
    bool known = false;  // false: no way to ask; the panes stay empty
    bool numLock = false;
    bool capsLock = false;
};

LockKeyState readLockKeys();

}  // namespace tirn::gui
