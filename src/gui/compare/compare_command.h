// The Compare command on the main window: asks which open document to compare
// the active one with, marks the differences in both and says what it found.
#pragma once

#include <functional>

namespace tirn::gui {

class MainWindow;

// Nothing happens with fewer than two documents open or when the dialog is
// cancelled. `marksChanged` runs after the bookmarks changed (the mark list follows).
void runCompare(MainWindow& window, const std::function<void()>& marksChanged);

}  // namespace tirn::gui
