// The recent-file list: ordering, length and its keys in the INI.
#include "core/frame/recent_file_list.h"

#include <algorithm>

#include "core/app/settings_store.h"

namespace tirn::frame {

namespace {
// keyName(3) gives "File3"; keys are 1-based while entries_ is 0-based.
std::string keyName(int n) { return "File" + std::to_string(n); }
}  // namespace

void RecentFileList::setLength(int length) {
    // 0 becomes 1 and 20 becomes 16. trim then cuts from the tail, where the oldest entries are.
    length_ = std::clamp(length, 1, kMaxLength);
    trim();
}

void RecentFileList::trim() {
    if (entries_.size() > size_t(length_)) entries_.resize(size_t(length_));
}

void RecentFileList::add(std::string_view path) {
    // An empty path is ignored. Removing the path first turns a repeat into a move to the head:
    // [a, b, c] plus b gives [b, a, c].
    if (path.empty()) return;
    removePath(path);
    entries_.insert(entries_.begin(), std::string(path));
    trim();
}

void RecentFileList::remove(size_t index) {
    if (index < entries_.size()) entries_.erase(entries_.begin() + std::ptrdiff_t(index));
}

void RecentFileList::removePath(std::string_view path) {
    // File names on Linux differ by case, so only the same bytes are the same file.
    std::erase_if(entries_, [&](const std::string& e) { return e == path; });
}

void RecentFileList::read(const SettingsStore& store) {
    entries_.clear();
    // Skipped keys do not count toward the length, so File1 empty and File2 "a" give [a]. Reading
    // stops once length_ entries are found or File16 is passed.
    for (int n = 1; n <= kMaxLength && entries_.size() < size_t(length_); ++n) {
        std::string path = store.getString(kSection, keyName(n), "");
        if (path.empty() || std::find(entries_.begin(), entries_.end(), path) != entries_.end())
            continue;
        entries_.push_back(std::move(path));
    }
}

std::vector<IniChange> RecentFileList::changes() const {
    std::vector<IniChange> out;
    for (int n = 1; n <= kMaxLength; ++n) {
        const size_t i = size_t(n - 1);
        // All sixteen keys are always produced; positions beyond the list get an empty value.
        out.push_back({std::string(kSection), keyName(n), i < entries_.size() ? entries_[i] : ""});
    }
    return out;
}

std::string recentFileMenuText(size_t index, std::string_view path) {
    const size_t n = index + 1;
    // Index 0 gives "&1 path", index 9 gives "1&0 path", and index 10 gives "11 path" with no
    // accelerator.
    std::string number = n < 10 ? "&" + std::to_string(n) : n == 10 ? "1&0" : std::to_string(n);
    return number + " " + std::string(path);
}

}  // namespace tirn::frame
