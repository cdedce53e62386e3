// Starting and running the editor process with Qt.
#pragma once

#include <string>

namespace tirn {
class Host;
struct AppContext;
struct SystemLocale;
}  // namespace tirn

namespace tirn::gui {

// Runs the editor: chooses the language, shows the main window, runs the event loop.
int runEditor(int argc, char** argv);

// The settings' part of start-up: finds the user data folder (made when
// missing), reads the whole INI into the start-up cache, chooses the language
// by `Language`, fills the context's settings and says once through `host` when the INI
// cannot be written. Needs a QApplication. Returns the user data folder.
std::string startSettings(AppContext& context, Host& host, const SystemLocale& system);

// The settings' part of the end: writes the keys kept at exit.
void finishSettings(AppContext& context);

}  // namespace tirn::gui
