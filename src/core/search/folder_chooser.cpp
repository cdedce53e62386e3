// Folder-list entries, the folder history ring and the favourite-folder lines.
#include "core/search/folder_chooser.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace tirn::search {
namespace {

// Folds only ASCII A to Z; every other byte, UTF-8 bytes included, stays as it is.
char foldCase(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Compares folded bytes as unsigned, so "apple" sorts before "Banana" and names with UTF-8 bytes
// come after plain ASCII ones.
bool lessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(foldCase(x)) < static_cast<unsigned char>(foldCase(y));
    });
}

// `folder` must end with "/" because names are appended to it directly; an unreadable folder gives
// an empty list, and stat follows links, so a link to a folder is listed too.
std::vector<std::string> subfolderNames(const std::string& folder) {
    std::vector<std::string> names;
    DIR* d = opendir(folder.c_str());
    if (!d) return names;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        struct stat st;
        const std::string path = folder + e->d_name;
        if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) names.emplace_back(e->d_name);
    }
    closedir(d);
    std::sort(names.begin(), names.end(), lessIgnoringCase);
    return names;
}

}  // namespace

// Each line is split at its first three blanks: the second field is taken as the mount point and
// the third as the type, and a line with fewer blanks is skipped.
std::vector<std::string> mountPoints(const std::string& mountsText) {
    // Kernel and memory file systems hold no user files.
    static const char* const kVirtual[] = {"proc", "sysfs", "cgroup", "cgroup2", "devpts", "mqueue", "securityfs",
                                           "debugfs", "tracefs", "pstore", "bpf", "configfs", "fusectl", "hugetlbfs",
                                           "autofs", "binfmt_misc", "devtmpfs", "nsfs", "rpc_pipefs", "overlay"};
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < mountsText.size()) {
        size_t end = mountsText.find('\n', pos);
        if (end == std::string::npos) end = mountsText.size();
        const std::string line = mountsText.substr(pos, end - pos);
        pos = end + 1;
        const size_t a = line.find(' ');
        const size_t b = a == std::string::npos ? a : line.find(' ', a + 1);
        const size_t c = b == std::string::npos ? b : line.find(' ', b + 1);
        if (c == std::string::npos) continue;
        std::string point = line.substr(a + 1, b - a - 1);
        const std::string type = line.substr(b + 1, c - b - 1);
        bool virtualFs = false;
        for (const char* v : kVirtual) virtualFs = virtualFs || type == v;
        // A virtual file system is dropped unless it is mounted at "/", so the root is still
        // listed when it is, for example, an overlay.
        if (virtualFs && point != "/") continue;
        // Blanks in mount points are written as octal escapes.
        for (size_t e; (e = point.find("\\040")) != std::string::npos;) point.replace(e, 4, " ");
        // This is a prefix test, so anything whose path starts with "/proc", "/sys" or "/dev" is
        // dropped.
        if (point.rfind("/proc", 0) == 0 || point.rfind("/sys", 0) == 0 || point.rfind("/dev", 0) == 0) continue;
        point = withTrailingSlash(point);
        // A point mounted more than once is kept once, at its first place.
        if (std::find(out.begin(), out.end(), point) == out.end()) out.push_back(point);
    }
    // "/" sorts before everything else, and the other points sort bytewise.
    std::sort(out.begin(), out.end(), [](const std::string& x, const std::string& y) {
        return x == "/" ? y != "/" : y == "/" ? false : x < y;
    });
    // This guarantees that the list is never empty and always starts with the root.
    if (out.empty() || out.front() != "/") out.insert(out.begin(), "/");
    return out;
}

// Trims every trailing slash but one: "a//" becomes "a" and then "a/", "//" stops at "/", and ""
// becomes "/".
std::string withTrailingSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// For "/usr/lib/" the list is Root "/" at level 0, Ancestor "usr" at level 1 with path "/usr/",
// then "lib" at level 2 with path "/usr/lib/" made Current, then its subfolders at level 3.
std::vector<FolderEntry> folderEntries(const std::string& folder) {
    const std::string f = withTrailingSlash(folder);
    std::vector<FolderEntry> out;
    out.push_back({FolderEntryKind::Root, "/", "/", 0});
    std::string path = "/";
    size_t start = 1;
    int level = 0;
    while (start < f.size()) {
        const size_t slash = f.find('/', start);
        const std::string name = f.substr(start, slash - start);
        path += name + "/";
        out.push_back({FolderEntryKind::Ancestor, name, path, ++level});
        start = slash + 1;
    }
    out.back().kind = FolderEntryKind::Current;   // the root itself when it is current
    const int depth = level;
    for (const std::string& name : subfolderNames(f))
        out.push_back({FolderEntryKind::Subfolder, name, f + name + "/", depth + 1});
    return out;
}

// On ERANGE the buffer doubles, stopping once it passes 1 MiB; any other failure gives "/".
std::string currentFolder() {
    std::string buf(4096, '\0');
    while (!getcwd(buf.data(), buf.size())) {
        if (errno != ERANGE || buf.size() > (1u << 20)) return "/";
        buf.resize(buf.size() * 2);
    }
    // Cuts the buffer at the terminator that getcwd wrote.
    buf.resize(buf.find('\0'));
    return withTrailingSlash(buf);
}

bool enterFolder(const std::string& target) { return !target.empty() && chdir(target.c_str()) == 0; }

// Writes into the slot after the position, so after 64 records the oldest folder is overwritten; a
// repeat is only detected against the current slot.
void FolderHistory::record(const std::string& folder) {
    if (slots_[size_t(pos_)] == folder) return;
    pos_ = (pos_ + 1) % kSize;
    slots_[size_t(pos_)] = folder;
}

std::optional<std::string> FolderHistory::step(int delta) {
    // Adding kSize keeps the result non-negative: back from 0 gives (0 - 1 + 64) % 64 = 63.
    const int to = (pos_ + delta + kSize) % kSize;
    if (slots_[size_t(to)].empty()) return std::nullopt;
    pos_ = to;
    return slots_[size_t(to)];
}

std::optional<std::string> FolderHistory::back() { return step(-1); }
std::optional<std::string> FolderHistory::forward() { return step(1); }

std::vector<std::string> favouriteLines(const std::array<std::string, kFavouriteSlots>& slots,
                                        const std::string& dataFolder, const std::string& backupFolder) {
    std::vector<std::string> lines;
    for (int s = 0; s < kFavouriteSlots; ++s) {
        char head[4];
        // Prints the slot number in hex, left-aligned in two characters, then a blank: slot 10
        // gives "a  ". That is three characters plus the terminator, which fits head[4].
        std::snprintf(head, sizeof head, "%-2x ", s);
        lines.push_back(head + slots[size_t(s)]);
    }
    lines.push_back("H  " + dataFolder);
    lines.push_back("T  " + backupFolder);
    return lines;
}

// A line of three characters or fewer, such as an empty slot's line, gives an empty folder.
std::string folderOfFavouriteLine(const std::string& line) { return line.size() > 3 ? line.substr(3) : std::string(); }

// Reverses the hex digit written by favouriteLines; "H" and "T" are not lower-case hex digits, so
// they give -1.
int slotOfFavouriteLine(const std::string& line) {
    if (line.empty()) return -1;
    const char c = line[0];
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace tirn::search
