// Ctrl+Break for running scripts: while a script runs the event loop does not,
// so the key is read from the keyboard's state directly (only an X11 display
// can be asked; elsewhere a script stops only by its own end or budget).
#pragma once

namespace tirn::gui {

// True while Ctrl and Pause/Break are held down together.
bool breakKeyDown();

}  // namespace tirn::gui
