// Runs one script file to its end in a machine of its own: the start-up
// script named by /A. Compile and run errors are shown through the host.
#include "gui/app/startup_script.h"

#include <sys/stat.h>

#include "core/app/string_table.h"
#include "core/host.h"
#include "core/script/file_names.h"

namespace tirn::gui {
namespace {

constexpr int kStrCannotLoadScript = 90105;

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

std::optional<script::RunEnd> runScriptFileOnce(const std::string& name, const script::ScriptFolders& folders,
                                                script::ScriptShared& shared, int codePage, Host& host,
                                                script::EditorBuiltins* editor) {
    // One run at a time: a script already running keeps the machine's shared state.
    if (shared.running) return std::nullopt;
    script::PreparedScript prepared = script::prepareScriptFile(commandLineName(name), folders, host);
    if (prepared.error) return std::nullopt;   // reported by the compiler
    std::string why = "empty";
    std::unique_ptr<script::ScriptMachine> machine;
    if (!prepared.image.empty())
        machine = script::ScriptMachine::create(std::move(prepared.image), {&host, &shared, editor, codePage}, &why);
    if (!machine) {
        host.messageBox(fillIn(str(kStrCannotLoadScript), {prepared.sourcePath + ": " + why}), "Tirn Script",
                        MbOk | MbIconExclamation);
        return std::nullopt;
    }
    shared.running = true;
    shared.eventCode = 0;   // an ordinary start
    const script::RunEnd end = machine->run();
    shared.running = false;
    return end;
}

}  // namespace tirn::gui
