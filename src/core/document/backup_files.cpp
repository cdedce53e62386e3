// Backup generations and backup/mirror folder paths.
#include "core/document/backup_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace tirn {

namespace {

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
    if (folder.empty()) return path;
    std::string f = folder;
    if (f.back() != '/') f += '/';
    if (f[0] == '/') return f + fileNameOf(path);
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
    if (dot != std::string::npos && dot < nameStart) dot = std::string::npos;
    std::string stem;
    if (dot == std::string::npos) stem = base + "._";
    else if (dot + 1 == base.size()) stem = base + "_";
    else stem = base.substr(0, dot + 2);
    return stem + num;
}

bool copyFile(const std::string& from, const std::string& to) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    struct stat st;
    ::fstat(in, &st);
    int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, st.st_mode & 0777);
    if (out < 0) {
        ::close(in);
        return false;
    }
    char buf[65536];
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        for (ssize_t off = 0; off < n;) {
            ssize_t w = ::write(out, buf + off, size_t(n - off));
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) { ok = false; break; }
            off += w;
        }
        if (!ok) break;
    }
    ::close(in);
    if (::close(out) != 0) ok = false;
    return ok;
}

namespace {

bool moveInto(int level, const std::string& source, const std::string& base, int generations, BackupMove move) {
    std::string target = generationName(base, level);
    if (exists(target)) {
        if (level < generations - 1 && level < 99) {
            if (!moveInto(level + 1, target, base, generations, BackupMove::Rename)) return false;
        } else if (::unlink(target.c_str()) != 0) {
            return false;
        }
    }
    switch (move) {
    case BackupMove::Rename: return ::rename(source.c_str(), target.c_str()) == 0;
    case BackupMove::Link:
        // A file system without hard links gets a copy instead.
        return ::link(source.c_str(), target.c_str()) == 0 || copyFile(source, target);
    case BackupMove::Copy: return copyFile(source, target);
    }
    return false;
}

}  // namespace

bool rotateGenerations(const std::string& source, const std::string& base, int generations, BackupMove move) {
    if (generations <= 0) return true;
    return moveInto(1, source, base, generations, move);
}

bool makeBackup(const std::string& path, const std::string& backupFolder, bool createRelative,
                int generations, bool replacedByRename) {
    if (generations <= 0 || !exists(path)) return true;
    if (backupFolder.empty()) {
        return rotateGenerations(path, path, generations, replacedByRename ? BackupMove::Link : BackupMove::Copy);
    }
    std::string base = copyBasePath(path, backupFolder, createRelative);
    if (exists(base) && !rotateGenerations(base, base, generations, BackupMove::Rename)) return false;
    return copyFile(path, base);
}

}  // namespace tirn
