// Runs the start-up script named by /A through the editor's script runner.
// Compile and run errors are shown through the runner's host.
#pragma once

#include <optional>
#include <string>

#include "core/script/script_runner.h"

namespace tirn::gui {

// `name` is found as the RUN built-in finds it (a bare name in the user data
// folder, then the program folder), except that a bare name of a file in the
// current folder means that file, as a name typed on a command line does.
// Nothing when the script could not be read, compiled or loaded (the host
// was told why); otherwise how its run ended.
std::optional<script::RunEnd> runScriptFileOnce(const std::string& name, script::ScriptRunner& runner);

}  // namespace tirn::gui
