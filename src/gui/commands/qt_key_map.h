// Qt key events as the command table sees keys: Windows virtual-key numbers
// and the held modifiers. Punctuation maps by the character it produces.
#pragma once

#include <Qt>

#include "core/commands/key_stroke.h"

class QKeyEvent;

namespace tirn::gui {

struct MappedKey {
    int virtualKey = 0;  // 0: a key the table never sees
    commands::ModifierState held;
};

// The virtual-key number of a Qt key; `keypad` selects the number-pad codes.
int virtualKeyOf(int qtKey, bool keypad);

// Modifiers as the table counts them. AltGr is a character key, not Ctrl+Alt.
commands::ModifierState modifierStateOf(Qt::KeyboardModifiers mods);

MappedKey mapKeyEvent(const QKeyEvent& event);

}  // namespace tirn::gui
