// The recent-folder list: the folder of each opened file moves to the head;
// the File menu shows the first sixteen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tirn::userdata {

constexpr size_t kRecentFoldersKept = 34;     // the head and 33 older ones
constexpr size_t kRecentFoldersInMenu = 16;

class RecentFolders {
public:
    // Puts `folder` (given a final "/") at the head; an equal entry is removed
    // (exact comparison: Linux names are case-sensitive).
    void push(std::string_view folder);
    const std::vector<std::string>& entries() const { return entries_; }
    void assign(std::vector<std::string> entries);

private:
    std::vector<std::string> entries_;
};

}  // namespace tirn::userdata
