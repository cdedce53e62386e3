// The key sequences of SENDKEYS: ordinary characters, "+" "^" "%" toggling
// Shift, Ctrl and Alt, groups in parentheses, "~" for Enter and key names in
// braces with an optional repeat count.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/script/editor/script_window.h"

namespace tirn::script::editor {

// The most key events (presses and releases, modifiers included) one sequence may queue.
inline constexpr size_t kMaxSendKeyEvents = 4096;

// The strokes of a sequence; nothing when it has a syntax error (an unknown
// name, an unclosed brace or group, a repeat count of 0, too many events).
std::optional<std::vector<KeyStroke>> parseSendKeys(std::string_view keys);

}  // namespace tirn::script::editor
