// Whether a starting process becomes the editor, hands its command line to the
// editor already running, or runs as an independent second editor.
#pragma once

#include <optional>

#include "core/app/startup/start_options.h"

namespace tirn::startup {

enum class InstanceRole { Editor, HandOver, Independent };

struct RunningEditor {
    bool visible = true;   // false: hidden in the notification area
};

// `independentRequested`: started by `TirnOpen` (or asked to by its parent).
// `multiInstance`: the `MultiInstance` setting. /W and /M come from the parsed
// switches, so "/home/w.txt" does not count as /W.
InstanceRole decideInstanceRole(bool independentRequested, int multiInstance, const StartOptions& options,
                                const std::optional<RunningEditor>& running);

}  // namespace tirn::startup
