// The File menu's recent-file list: the last files opened or saved under a new
// name, newest first, at most `MRUFiles` of them, kept in the INI between runs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/app/ini_file.h"

namespace tirn {
class SettingsStore;
}

namespace tirn::frame {

class RecentFileList {
public:
    static constexpr int kMaxLength = 16;
    static constexpr int kDefaultLength = 4;
    static constexpr std::string_view kSection = "Recent File List";

    explicit RecentFileList(int length = kDefaultLength) { setLength(length); }

    // A length outside 1..16 is brought inside; a shorter list drops its oldest.
    void setLength(int length);
    int length() const { return length_; }

    // Puts the path at the head; an equal entry further down is removed.
    void add(std::string_view path);
    // Forgets one entry (a file that no longer opens).
    void remove(size_t index);
    void removePath(std::string_view path);
    const std::vector<std::string>& entries() const { return entries_; }

    // "File1".."FileN" of the section; an empty key ends nothing, it is skipped.
    void read(const SettingsStore& store);
    // Every key File1..File16: the entries, then empty values, so a list that
    // got shorter leaves no stale names behind.
    std::vector<IniChange> changes() const;

private:
    void trim();
    int length_ = kDefaultLength;
    std::vector<std::string> entries_;
};

// The menu text of entry `index` (0-based): "&1 path" .. "&9 path", "1&0 path",
// then plain numbers, as the numbering of recent-file menus has always been.
std::string recentFileMenuText(size_t index, std::string_view path);

}  // namespace tirn::frame
