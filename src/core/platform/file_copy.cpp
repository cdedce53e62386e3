// Complete, synced and length-checked file copies for backups and restores.
#include "core/platform/file_copy.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "core/platform/temporary_files.h"

namespace tirn {

int copyContents(int from, int to) {
    std::vector<char> buf(size_t(1) << 16);
    off_t copied = 0;
    for (;;) {
        ssize_t n = ::pread(from, buf.data(), buf.size(), copied);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) break;
        for (ssize_t off = 0; off < n;) {
            ssize_t w = ::pwrite(to, buf.data() + off, size_t(n - off), copied + off);
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) return errno;
            off += w;
        }
        copied += n;
    }
    if (::ftruncate(to, copied) != 0) return errno;
    if (::fsync(to) != 0) return errno;
    struct stat src, dst;
    if (::fstat(from, &src) != 0 || ::fstat(to, &dst) != 0) return errno;
    // The source changed under us, or the copy is not what was written.
    if (dst.st_size != copied || src.st_size != copied) return EIO;
    return 0;
}

int copyFileVerified(const std::string& from, const std::string& to) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (in < 0) return errno;
    struct stat st;
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        int err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(in);
        return err;
    }
    // Written under a hidden name and renamed when whole: a copy cut short by a
    // kill never sits under the real name, and the next save of `from` (when
    // it lies beside it) removes the remains.
    std::string temp = temporaryTemplate(folderOfTarget(from) == folderOfTarget(to) ? from : to);
    temp = folderOfTarget(to) + temp.substr(temp.rfind('/'));
    int out = ::mkostemp(temp.data(), O_CLOEXEC);
    if (out < 0) {
        int err = errno;
        ::close(in);
        return err;
    }
    ::flock(out, LOCK_EX | LOCK_NB);
    ::fchmod(out, st.st_mode & 0777);
    int err = copyContents(in, out);
    if (!err && ::rename(temp.c_str(), to.c_str()) != 0) err = errno;
    if (::close(out) != 0 && !err) err = errno;
    ::close(in);
    if (err) ::unlink(temp.c_str());
    return err;
}

}  // namespace tirn
