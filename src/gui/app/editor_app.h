// Starting and running the editor process with Qt.
#pragma once

namespace tirn::gui {

// Runs the editor: chooses the language, shows the main window, runs the event loop.
int runEditor(int argc, char** argv);

}  // namespace tirn::gui
