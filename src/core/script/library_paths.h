// Where a script named in the script library lives: the source the library's
// "edit" choice opens, found as script names are (user data folder first).
#pragma once

#include <string>

#include "core/script/prepare_script.h"

namespace tirn::script {

// An empty name is "Untitled"; a name without an extension gets ".TNS" and a
// ".TNX" name becomes its ".TNS". A name without a folder is looked for in
// the user data folder, then in the program's folder; in neither, it is
// placed in the user data folder (where a new script is written).
std::string librarySourcePath(const std::string& name, const ScriptFolders& folders);

}  // namespace tirn::script
