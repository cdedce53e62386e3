// The plain movement keys of the edit view. Stands in until the command table's
// key assignments reach the view; the table then replaces this one lookup.
#pragma once

#include <Qt>

namespace tirn::gui {

struct ViewKey {
    int command = 0;      // a view command id, 0 when the key is not one of these
    bool extend = false;  // Shift held: the selection follows the caret
    bool repeats = false; // an arrow key: repeated by the view's own timer
};

ViewKey viewKeyFor(int key, Qt::KeyboardModifiers modifiers);

}  // namespace tirn::gui
