// Backup generations and backup/mirror folder paths.
#include "core/document/backup_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "core/platform/file_copy.h"

namespace tirn {

namespace {

// Builds backup and mirror paths and keeps numbered generations of a file. copyBasePath places the
// file in a backup folder, generationName turns a path into its numbered name, freeGeneration
// recursively shifts existing generations one number up, and makeBackupCopy and
// keepReplacedAsGeneration combine these before copying or renaming into generation 1. A name
// keeps only the first character of its extension followed by two digits: "notes.txt" becomes
// "notes.t01", "README" becomes "README._01" and "a." becomes "a._01".
bool exists(const std::string& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0;
}

std::string fileNameOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

std::string copyBasePath(const std::string& path, const std::string& folder, bool createRelative) {
    // An empty folder leaves the path unchanged; an absolute folder takes only the file name.
    if (folder.empty()) return path;
    std::string f = folder;
    if (f.back() != '/') f += '/';
    if (f[0] == '/') return f + fileNameOf(path);
    // A relative folder is taken from the file's own folder: "/home/u/a.txt" with "bak" gives
    // "/home/u/bak/a.txt".
    std::string dir = folderOf(path) + f;
    if (createRelative) {
        std::string create = dir.substr(0, dir.size() - 1);
        ::mkdir(create.c_str(), 0777);  // one level, as the setting promises; it may exist
    }
    return dir + fileNameOf(path);
}

std::string generationName(const std::string& base, int generation) {
    char num[8];
    std::snprintf(num, sizeof num, "%02d", generation);
    size_t nameStart = base.rfind('/') == std::string::npos ? 0 : base.rfind('/') + 1;
    size_t dot = base.rfind('.');
    // A dot that sits in a folder name, as in "dir.d/file", is not an extension.
    if (dot != std::string::npos && dot < nameStart) dot = std::string::npos;
    std::string stem;
    if (dot == std::string::npos) stem = base + "._";
    else if (dot + 1 == base.size()) stem = base + "_";
    else stem = base.substr(0, dot + 2);
    return stem + num;
}

namespace {

// Frees generation `level` of `base` by moving what holds it one level up
// (the deepest one is deleted), as deep as `generations` allows.
int freeGeneration(int level, const std::string& base, int generations) {
    const std::string name = generationName(base, level);
    // A missing generation ends the shift, so nothing above a gap is moved.
    if (!exists(name)) return 0;
    // With generations 3, an existing .02 is deleted and .01 is renamed to .02; the level never
    // goes past 99, which keeps the two-digit names.
    if (level < generations - 1 && level < 99) {
        if (int err = freeGeneration(level + 1, base, generations)) return err;
        return ::rename(name.c_str(), generationName(base, level + 1).c_str()) == 0 ? 0 : errno;
    }
    return ::unlink(name.c_str()) == 0 ? 0 : errno;
}

}  // namespace

BackupResult makeBackupCopy(const std::string& path, const std::string& backupFolder, bool createRelative,
                            int generations) {
    if (generations <= 0 || !exists(path)) return {};
    std::string base = backupFolder.empty() ? path : copyBasePath(path, backupFolder, createRelative);
    BackupResult r;
    // Without a folder the copy becomes generation 1 beside the file; with one, the copy takes the
    // base name after the previous copy there is moved to generation 1.
    r.path = backupFolder.empty() ? generationName(base, 1) : base;
    r.error = freeGeneration(1, base, generations);
    if (!r.error && !backupFolder.empty() && exists(base))
        r.error = ::rename(base.c_str(), generationName(base, 1).c_str()) == 0 ? 0 : errno;
    // The copy is made only after every rename has succeeded; the first errno stops the chain.
    if (!r.error) r.error = copyFileVerified(path, r.path);
    return r;
}

BackupResult keepReplacedAsGeneration(const std::string& replaced, const std::string& path, int generations) {
    if (generations <= 0 || replaced.empty()) return {};
    BackupResult r;
    r.path = generationName(path, 1);
    r.error = freeGeneration(1, path, generations);
    // The replaced file is moved, not copied, into generation 1 of the path.
    if (!r.error && ::rename(replaced.c_str(), r.path.c_str()) != 0) r.error = errno;
    return r;
}

}  // namespace tirn
