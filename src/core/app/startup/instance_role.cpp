// Whether a starting process becomes the editor, hands its command line to the
// editor already running, or runs as an independent second editor.
#include "core/app/startup/instance_role.h"

namespace tirn::startup {

InstanceRole decideInstanceRole(bool independentRequested, int multiInstance, const StartOptions& options,
                                const std::optional<RunningEditor>& running) {
    if (independentRequested) return InstanceRole::Independent;
    if (!running) return InstanceRole::Editor;
    const bool wantsOwnEditor = multiInstance != 0 || !options.project.empty() || options.newInstance;
    // A hidden editor always takes the command line: a second window beside a
    // resident one would surprise the user.
    if (!wantsOwnEditor || !running->visible) return InstanceRole::HandOver;
    return InstanceRole::Independent;
}

}  // namespace tirn::startup
