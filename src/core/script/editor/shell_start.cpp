// SHELL: starting programs and opening documents without a shell.
#include "core/script/editor/shell_start.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "core/view/address_opening.h"

extern char** environ;

namespace tirn::script::editor {
namespace {

// Children started earlier are collected as later ones start, so none lingers as a zombie.
std::vector<pid_t>& children() {
    static std::vector<pid_t> list;
    return list;
}

void collectChildren() {
    auto& list = children();
    std::erase_if(list, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

int spawn(const std::vector<std::string>& words) {
    if (words.empty() || words[0].empty()) return kShellNotFound;
    std::vector<char*> argv;
    for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int error = ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (error == ENOENT || error == ENOTDIR) return kShellNotFound;
    if (error) return kShellRefused;
    children().push_back(pid);
    return kShellStarted;
}

}  // namespace

int startShell(const std::string& command) {
    collectChildren();
    if (command.find(' ') != std::string::npos) return spawn(view::splitArguments(command));
    if (command.empty()) return kShellNotFound;
    struct stat st;
    if (::stat(command.c_str(), &st) != 0) {
        // Not a file here: a program found on the path.
        if (command.find('/') == std::string::npos) return spawn({command});
        return errno == EACCES ? kShellRefused : kShellNotFound;
    }
    if (S_ISREG(st.st_mode) && ::access(command.c_str(), X_OK) == 0) return spawn({command});
    return spawn({"xdg-open", command});
}

}  // namespace tirn::script::editor
