// Expanding folder settings: the home folder and the closing "/".
#include "core/platform/user_folder.h"

namespace tirn {

std::string expandFolderSetting(const std::string& folder, const char* home) {
    std::string out = folder;
    // "~name" does not count, because its second character is not "/".
    const bool tilde = !out.empty() && out[0] == '~' && (out.size() == 1 || out[1] == '/');
    if (tilde && home && *home) {
        std::string h = home;
        while (h.size() > 1 && h.back() == '/') h.pop_back();
        // Trailing slashes are trimmed and a home of "/" adds nothing: home "/" and "~/x" give
        // "/x", and home "/home/a/" with "~/docs" gives "/home/a/docs".
        out = (h == "/" ? std::string() : h) + out.substr(1);
        if (out.empty()) out = "/";
    }
    // An empty setting stays empty.
    if (!out.empty() && out.back() != '/') out += '/';
    return out;
}

}  // namespace tirn
