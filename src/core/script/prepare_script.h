// Finds a script by name and makes its image: from a fresh ".TNX" when one
// was asked for and is current, else by compiling the ".TNS" (and writing
// the ".TNX" when one was asked for and its folder is writable).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/script/compiler.h"

namespace tirn {
class Host;
}

namespace tirn::script {

struct ScriptFolders {
    std::string userData;   // the user data folder
    std::string program;    // the program's own folder
};

struct PreparedScript {
    std::vector<uint8_t> image;          // empty when nothing can run
    CodeMap codeMap;                     // from the compiler; empty for a loaded ".TNX"
    std::optional<CompileError> error;   // a compile error (already reported)
    std::string sourcePath;              // the ".TNS" that was looked at
    bool loadedCompiled = false;         // the image came from the ".TNX"
    bool wroteCompiled = false;          // a new ".TNX" was written
};

PreparedScript prepareScriptFile(const std::string& name, const ScriptFolders& folders, Host& host);

// Shows a compile error the way the editor does: through the host, which opens
// the source at the line; the message box is captioned "Tirn Script".
void reportCompileError(const CompileError& error, Host& host);

}  // namespace tirn::script
