// tirn-tool run SCRIPT: compiles (or loads the current ".TNX") and runs a
// script with the built-ins that need no editor; message boxes print.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdlib>

#include <clocale>
#include <cstdio>

#include "core/host.h"
#include "core/platform/system_locale.h"
#include "core/script/file_names.h"
#include "core/script/machine.h"
#include "core/script/prepare_script.h"
#include "src/tool/tool_command.h"

namespace tirn::tool {
namespace {

volatile std::sig_atomic_t gInterrupted = 0;

void onInterrupt(int) { gInterrupted = 1; }

// The terminal host: message boxes print their text, script errors go to
// stderr as FILE(LINE): TEXT, Ctrl+C breaks a run.
class ScriptToolHost : public Host {
public:
    ScriptToolHost();
    int messageBox(std::string_view text, std::string_view caption, unsigned style) override;
    void beep() override { std::fputc('\a', stderr); }
    bool breakRequested() override;
    void showScriptError(std::string_view path, int line, std::string_view text) override;
};

ScriptToolHost::ScriptToolHost() { std::signal(SIGINT, onInterrupt); }

int ScriptToolHost::messageBox(std::string_view text, std::string_view caption, unsigned style) {
    // The script's own boxes are its output; the machine's reports are errors.
    bool report = (style & 0xF0) == MbIconStop || caption == "Tirn Script";
    FILE* out = report ? stderr : stdout;
    if (report) std::fprintf(out, "%.*s: ", int(caption.size()), caption.data());
    std::fprintf(out, "%.*s\n", int(text.size()), text.data());
    std::fflush(out);
    switch (style & 0xF) {
    case MbYesNoCancel: case MbYesNo: return IdYes;
    case MbAbortRetryIgnore: return IdAbort;
    case MbRetryCancel: return IdRetry;
    default: return IdOk;
    }
}

bool ScriptToolHost::breakRequested() {
    if (!gInterrupted) return false;
    gInterrupted = 0;
    return true;
}

void ScriptToolHost::showScriptError(std::string_view path, int line, std::string_view text) {
    std::fprintf(stderr, "%.*s(%d): %.*s\n", int(path.size()), path.data(), line, int(text.size()),
                 text.data());
}

std::string toolUserDataFolder() {
    if (const char* home = std::getenv("TIRNHOME"); home && *home) return home;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::string(xdg) + "/tirn";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config/tirn";
    return {};
}

std::string toolProgramFolder() {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string path(buf, size_t(n));
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}


int runScript(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: tirn-tool run SCRIPT\n");
        return 2;
    }
    std::setlocale(LC_COLLATE, "");  // text ordering follows the user's locale
    std::string name = args[0];
    // A script in the current folder (or the source of a compiled file asked
    // for) is that one, not one of the data folders'.
    if (name.find('/') == std::string::npos) {
        std::string withExt = script::extensionOf(name).empty() ? name + ".TNS" : name;
        struct stat st;
        for (const std::string& candidate : {withExt, script::replaceExtension(withExt, ".TNS")}) {
            if (::stat(script::findFileNoCase(candidate).c_str(), &st) == 0) {
                name = "./" + name;
                break;
            }
        }
    }

    ScriptToolHost host;
    script::PreparedScript prepared =
        script::prepareScriptFile(name, {toolUserDataFolder(), toolProgramFolder()}, host);
    if (prepared.error) return 1;
    if (prepared.image.empty()) {
        std::fprintf(stderr, "tirn-tool: cannot read %s\n", prepared.sourcePath.c_str());
        return 1;
    }
    script::ScriptShared shared;
    script::MachineEnv env{&host, &shared, nullptr, detectSystemLocale().ansiCodePage};
    std::string why;
    auto machine = script::ScriptMachine::create(std::move(prepared.image), env, &why);
    if (!machine) {
        std::fprintf(stderr, "tirn-tool: %s: not a valid compiled script: %s\n", args[0].c_str(),
                     why.c_str());
        return 1;
    }
    machine->setCodeMap(std::move(prepared.codeMap));
    switch (machine->run()) {
    case script::RunEnd::Finished: return 0;
    case script::RunEnd::Stopped: return 3;
    case script::RunEnd::Broken: return 130;
    }
    return 0;
}

ToolRegistration reg{{"run", "run SCRIPT", "compile and run a Tirn Script (.TNS or .TNX)", runScript}};

}  // namespace
}  // namespace tirn::tool
