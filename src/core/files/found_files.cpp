// Depth-first file search under a folder, bounded, stoppable, loop-safe.
#include "core/files/found_files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <utility>

#include "core/files/wildcard.h"

namespace tirn::files {

namespace {

// Holds the state of one findFiles call: the mask, the referenced stop callback and the limit. It
// also keeps the (device, inode) pairs of folders already listed and the result that ended()
// reads.
class Search {
public:
    Search(const std::string& mask, const std::function<bool()>& stop, size_t limit)
        : mask_(mask), stop_(stop), limit_(limit) {}

    // path must end with '/'. Each folder is listed whole and sorted before anything is matched.
    // Its files are matched first, then its subfolders are searched in sorted order, which gives
    // the depth-first, repeatable order.
    void folder(const std::string& path) {
        if (ended()) return;
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
        if (!seen_.insert({st.st_dev, st.st_ino}).second) return;  // reached again through a link
        std::vector<std::pair<std::string, unsigned char>> entries;  // name, kind
        if (DIR* dir = ::opendir(path.c_str())) {
            // Names starting with '.' are dropped, which covers ".", ".." and hidden entries. A
            // folder that cannot be opened yields no entries.
            while (const dirent* e = ::readdir(dir))
                if (e->d_name[0] != '.') entries.emplace_back(e->d_name, e->d_type);
            ::closedir(dir);
        }
        // Sorts by name first and by the kind byte only for equal names.
        std::sort(entries.begin(), entries.end());
        std::vector<std::string> subfolders;
        for (const auto& [name, kind] : entries) {
            if (ended()) return;
            const std::string full = path + name;
            bool isFolder = kind == DT_DIR;
            // Links and file systems that do not tell the kind are asked.
            if (kind == DT_UNKNOWN || kind == DT_LNK) {
                struct stat entry {};
                // An entry that cannot be stat'ed, such as a dangling link, is skipped.
                if (::stat(full.c_str(), &entry) != 0) continue;
                isFolder = S_ISDIR(entry.st_mode);
            }
            if (isFolder) {
                subfolders.push_back(full + "/");
            } else if (wildcardMatches(mask_, name)) {
                found_.paths.push_back(full);
                // Reaching the limit sets full, and ended() checks it before the next entry, so no
                // further path is added once limit is reached, for any limit of one or more.
                if (found_.paths.size() >= limit_) found_.full = true;
            }
            // The stop callback is asked after every entry, folder or file, and again after each
            // subfolder's search returns.
            askStop();
        }
        for (const std::string& sub : subfolders) {
            if (ended()) return;
            folder(sub);
            askStop();
        }
    }

    FoundFiles take() { return std::move(found_); }

private:
    bool ended() const { return found_.full || found_.stopped; }
    void askStop() {
        if (!found_.stopped && stop_ && stop_()) found_.stopped = true;
    }

    std::string mask_;
    const std::function<bool()>& stop_;
    size_t limit_;
    std::set<std::pair<dev_t, ino_t>> seen_;
    FoundFiles found_;
};

}  // namespace

FoundFiles findFiles(const std::string& folder, const std::string& mask, const std::function<bool()>& stopRequested,
                     size_t limit) {
    Search search(mask, stopRequested, limit);
    // An empty folder means the current directory. A missing trailing '/' is added because names
    // are appended to it directly.
    std::string start = folder.empty() ? std::string("./") : folder;
    if (start.back() != '/') start += '/';
    search.folder(start);
    return search.take();
}

}  // namespace tirn::files
