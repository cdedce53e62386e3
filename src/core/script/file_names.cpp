// File-name helpers for scripts, on POSIX calls.
#include "core/script/file_names.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>

namespace tirn::script {

// Everything before the last "/" is returned. "a/b/c.txt" gives "a/b", and "/x" gives "" because
// its slash sits at index 0, the same result as a bare name.
std::string folderOf(const std::string& path) {
    size_t s = path.rfind('/');
    return s == std::string::npos ? std::string() : path.substr(0, s);
}

// "a/b.txt" gives "b.txt", and "a/" gives "". A name with no "/" comes back whole.
std::string leafOf(const std::string& path) {
    size_t s = path.rfind('/');
    return s == std::string::npos ? path : path.substr(s + 1);
}

// Only the leaf is searched, so "a.d/file" has no extension. A leaf whose only dot is its first
// character, such as ".profile", also gives "".
std::string extensionOf(const std::string& path) {
    std::string leaf = leafOf(path);
    size_t d = leaf.rfind('.');
    return d == std::string::npos || d == 0 ? std::string() : leaf.substr(d);
}

// The current extension is cut off and `ext` is appended. "x.TNX" with ".TNS" gives "x.TNS", and
// "x" gives "x.TNS".
std::string replaceExtension(const std::string& path, const std::string& ext) {
    std::string e = extensionOf(path);
    return path.substr(0, path.size() - e.size()) + ext;
}

// The first match depends on readdir's order. If the folder cannot be opened, the path is returned
// unchanged.
std::string findFileNoCase(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) return path;
    std::string folder = folderOf(path);
    std::string leaf = leafOf(path);
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "." : folder.c_str()),
                                            ::closedir);
    if (!dir) return path;
    while (dirent* e = ::readdir(dir.get())) {
        if (::strcasecmp(e->d_name, leaf.c_str()) == 0)
            return folder.empty() ? std::string(e->d_name) : folder + "/" + e->d_name;
    }
    return path;
}

std::optional<std::string> readWholeFile(const std::string& path) {
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!f) return std::nullopt;
    struct stat st;
    // The file is opened before the check, so a directory or pipe that fopen accepts is still
    // refused here.
    if (::fstat(fileno(f.get()), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    std::string text;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) text.append(buf, n);
    if (std::ferror(f.get())) return std::nullopt;
    return text;
}

bool writeWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Written beside the target and renamed over it so a failed write keeps the old file.
    std::string tmp = path + ".tmp~";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose is checked as well as fwrite, because buffered bytes reach the disk only on close.
    // Closing happens even when the write already failed.
    ok = (std::fclose(f) == 0) && ok;
    if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(tmp.c_str());
    return ok;
}

std::optional<int64_t> fileModTime(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    // Seconds scaled to nanoseconds plus the nanosecond part. For example, 2 s and 5 ns gives
    // 2000000005.
    return int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

}  // namespace tirn::script
