#include "core/platform/atomic_write.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace tirn {

namespace {

WriteResult failure(const std::string& what, int err) {
    return {false, what + ": " + std::strerror(err)};
}

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a path finally names, so that writing through a link keeps the link.
std::string resolvedTarget(const std::string& path) {
    std::string p = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::vector<char> buf(PATH_MAX + 1);
        ssize_t n = readlink(p.c_str(), buf.data(), PATH_MAX);
        if (n < 0) return p;
        std::string target(buf.data(), size_t(n));
        p = target.front() == '/' ? target : folderOf(p) + "/" + target;
    }
    return p;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

}  // namespace

WriteResult atomicWriteFile(const std::string& path, std::string_view bytes) {
    const std::string target = resolvedTarget(path);
    const std::string folder = folderOf(target);

    mode_t mode = 0;
    struct stat st;
    const bool existed = ::stat(target.c_str(), &st) == 0;
    if (existed) {
        mode = st.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }

    std::string temp = target + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return failure(target, errno);
    auto abandon = [&](int err) {
        ::close(fd);
        ::unlink(temp.c_str());
        return failure(target, err);
    };
    if (::fchmod(fd, mode) != 0) return abandon(errno);
    if (existed && (st.st_uid != ::geteuid() || st.st_gid != ::getegid()))
        (void)!::fchown(fd, st.st_uid, st.st_gid);  // best effort: only root may give files away
    if (!writeAll(fd, bytes)) return abandon(errno);
    if (::fsync(fd) != 0) return abandon(errno);
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return failure(target, err);
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return failure(target, err);
    }
    // The rename itself is only durable once the folder is synced.
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return {};
}

}  // namespace tirn
