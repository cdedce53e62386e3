// The recent-folder list: the folder of each opened file moves to the head;
// the File menu shows the first sixteen.
#include "core/app/userdata/recent_folders.h"

#include <algorithm>

namespace tirn::userdata {

void RecentFolders::push(std::string_view folder) {
    if (folder.empty()) return;
    std::string f(folder);
    if (f.back() != '/') f += '/';
    entries_.erase(std::remove(entries_.begin(), entries_.end(), f), entries_.end());
    entries_.insert(entries_.begin(), std::move(f));
    if (entries_.size() > kRecentFoldersKept) entries_.resize(kRecentFoldersKept);
}

void RecentFolders::assign(std::vector<std::string> entries) {
    entries_.clear();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) push(*it);
}

}  // namespace tirn::userdata
