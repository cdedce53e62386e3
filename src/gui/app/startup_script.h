// Runs one script file to its end in a machine of its own: the start-up
// script named by /A. Compile and run errors are shown through the host.
#pragma once

#include <optional>
#include <string>

#include "core/script/machine.h"
#include "core/script/prepare_script.h"

namespace tirn {
class Host;
}

namespace tirn::gui {

// `name` is found as the RUN built-in finds it (a bare name in the user data
// folder, then the program folder), except that a bare name of a file in the
// current folder means that file, as a name typed on a command line does.
// Nothing when the script could not be read, compiled or loaded (the host
// was told why); otherwise how its run ended.
std::optional<script::RunEnd> runScriptFileOnce(const std::string& name, const script::ScriptFolders& folders,
                                                script::ScriptShared& shared, int codePage, Host& host,
                                                script::EditorBuiltins* editor = nullptr);

}  // namespace tirn::gui
