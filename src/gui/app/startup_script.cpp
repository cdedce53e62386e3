// The start-up script named by /A: the file a command-line name means, run
// through the editor's script runner (it may stay resident).
#include "gui/app/startup_script.h"

#include <sys/stat.h>

#include "core/script/file_names.h"

namespace tirn::gui {
namespace {

bool isFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A bare name that names a script in the current folder is that script.
std::string commandLineName(const std::string& name) {
    if (name.find('/') != std::string::npos) return name;
    const std::string withExt = script::extensionOf(name).empty() ? name + ".TNS" : name;
    for (const std::string& candidate : {withExt, script::replaceExtension(withExt, ".TNS")})
        if (isFile(script::findFileNoCase(candidate))) return "./" + name;
    return name;
}

}  // namespace

std::optional<script::RunEnd> runScriptFileOnce(const std::string& name, script::ScriptRunner& runner) {
    return runner.runScriptFile(commandLineName(name));
}

}  // namespace tirn::gui
