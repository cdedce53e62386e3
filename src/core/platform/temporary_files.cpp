// Temporary names beside a saved file and the removal of stale ones.
#include "core/platform/temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace tirn {

namespace {

// Also found in the writer's restore-copy names (".NAME.tirn-keep-…"), but there a "keep-" part
// follows the marker, so isSuffix rejects them and the clean-up never removes such a copy.
constexpr char kMarker[] = ".tirn-";
// Matches the six trailing X's that mkostemp replaces.
constexpr size_t kSuffix = 6;

std::string fileNameOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string prefixOf(const std::string& target) { return "." + fileNameOf(target) + kMarker; }

// True only for exactly six ASCII letters or digits: "a1B2c3" passes, but "keep-Ab12Cd" fails at
// the '-'.
bool isSuffix(const char* s) {
    size_t n = 0;
    for (; s[n]; ++n)
        if (!((s[n] >= '0' && s[n] <= '9') || (s[n] >= 'a' && s[n] <= 'z') || (s[n] >= 'A' && s[n] <= 'Z')))
            return false;
    return n == kSuffix;
}

}  // namespace

std::string folderOfTarget(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A bare name gets "." as its folder: "note.txt" becomes "./.note.txt.tirn-XXXXXX".
std::string temporaryTemplate(const std::string& target) {
    return folderOfTarget(target) + "/" + prefixOf(target) + std::string(kSuffix, 'X');
}

std::string linkUnderTemporaryName(const std::string& existing, const std::string& target) {
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device seed;
    std::mt19937 pick(seed());
    std::string name = temporaryTemplate(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Each attempt overwrites the six X's with a fresh pick from the 62 letters and digits.
        for (size_t i = name.size() - kSuffix; i < name.size(); ++i) name[i] = kChars[pick() % (sizeof kChars - 1)];
        if (::link(existing.c_str(), name.c_str()) == 0) return name;
        // Only a name collision is worth another try; any other error from link is returned as it
        // stands in errno.
        if (errno != EEXIST) return {};
    }
    // All 100 random names were taken.
    errno = EEXIST;
    return {};
}

int removeStaleTemporaries(const std::string& target) {
    const std::string folder = folderOfTarget(target);
    const std::string prefix = prefixOf(target);
    DIR* dir = ::opendir(folder.c_str());
    // A folder that cannot be listed removes nothing and is not treated as an error.
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* e = ::readdir(dir)) {
        if (std::strncmp(e->d_name, prefix.c_str(), prefix.size()) != 0 || !isSuffix(e->d_name + prefix.size()))
            continue;
        const std::string path = folder + "/" + e->d_name;
        // O_NOFOLLOW makes a symbolic link with a matching name fail to open, so it is skipped.
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
        if (fd < 0) continue;
        // The lstat check makes sure the name still refers to the file that was locked, so a file
        // that took the name in the meantime is not unlinked.
        struct stat held, now;
        // A save in progress holds its files locked; only unheld ones are left-overs.
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::lstat(path.c_str(), &now) == 0 && now.st_dev == held.st_dev && now.st_ino == held.st_ino &&
            ::unlink(path.c_str()) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(dir);
    return removed;
}

}  // namespace tirn
