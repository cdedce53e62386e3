// The editor's private work folder for extracted archive members, program
// output and filter files: made with mkdtemp (mode 0700), emptied at exit.
#include "core/app/startup/work_folder.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>

namespace tirn::startup {

bool WorkFolder::create(const char* tmpdir) {
    if (!path_.empty()) return true;
    std::string base = tmpdir ? tmpdir : "";
    if (base.empty()) {
        const char* env = std::getenv("TMPDIR");
        base = env && *env == '/' ? env : "/tmp";
    }
    if (base.back() != '/') base += '/';
    std::string templ = base + "tirn-XXXXXX";
    if (!::mkdtemp(templ.data())) return false;
    path_ = templ + "/";
    return true;
}

void WorkFolder::remove() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    path_.clear();
}

}  // namespace tirn::startup
