// SafeFileWriter: temporary file + fsync + rename, or in place when it must.
#include "core/platform/safe_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace tirn {

namespace {

constexpr size_t kBuffer = 65536;
// How much written data may wait before the disk is asked to start on it.
constexpr size_t kWritebackStep = size_t(8) << 20;

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Follows symbolic links to the file they finally name (which may not exist yet).
std::string resolveLinks(const std::string& path) {
    std::string p = path;
    for (int hops = 0; hops < 40; ++hops) {
        char buf[PATH_MAX];
        ssize_t n = ::readlink(p.c_str(), buf, sizeof buf - 1);
        if (n < 0) return p;
        std::string target(buf, size_t(n));
        p = target[0] == '/' ? target : folderOf(p) + "/" + target;
    }
    return p;
}

void copyExtendedAttributes(int from, int to) {
    ssize_t size = ::flistxattr(from, nullptr, 0);
    if (size <= 0) return;
    std::vector<char> names(static_cast<size_t>(size));
    size = ::flistxattr(from, names.data(), names.size());
    for (ssize_t i = 0; i < size; i += ssize_t(std::strlen(names.data() + i)) + 1) {
        const char* name = names.data() + i;
        ssize_t vs = ::fgetxattr(from, name, nullptr, 0);
        if (vs < 0) continue;
        std::vector<char> value(size_t(vs) + 1);
        vs = ::fgetxattr(from, name, value.data(), value.size());
        if (vs >= 0) ::fsetxattr(to, name, value.data(), size_t(vs), 0);  // best effort
    }
}

}  // namespace

SafeFileWriter::~SafeFileWriter() { abandon(); }

bool SafeFileWriter::fail(int err) {
    if (!error_) error_ = err ? err : EIO;
    return false;
}

bool SafeFileWriter::begin(const std::string& path) {
    target_ = resolveLinks(path);
    buf_.resize(kBuffer);
    struct stat st;
    existed_ = ::stat(target_.c_str(), &st) == 0;
    std::string folder = folderOf(target_);
    bool folderWritable = ::access(folder.c_str(), W_OK) == 0;
    inPlace_ = existed_ && (st.st_nlink > 1 || !folderWritable);
    if (inPlace_) {
        fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd_ < 0) return fail(errno);
        return true;
    }
    std::string name = target_.substr(target_.rfind('/') == std::string::npos ? 0 : target_.rfind('/') + 1);
    temp_ = folder + "/." + name + ".tirn-XXXXXX";
    fd_ = ::mkostemp(temp_.data(), O_CLOEXEC);
    if (fd_ < 0) {
        temp_.clear();
        return fail(errno);
    }
    if (existed_) {
        ::fchmod(fd_, st.st_mode & 07777);
        if (::fchown(fd_, st.st_uid, st.st_gid) != 0) {
            // Not ours to give away: at least keep the group when we may.
            (void)::fchown(fd_, uid_t(-1), st.st_gid);
        }
        int old = ::open(target_.c_str(), O_RDONLY | O_CLOEXEC);
        if (old >= 0) {
            copyExtendedAttributes(old, fd_);
            ::close(old);
        }
        ::fchmod(fd_, st.st_mode & 07777);  // chown may have cleared set-id bits
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd_, 0666 & ~mask);
    }
    return true;
}

bool SafeFileWriter::flushBuffer() {
    size_t off = 0;
    while (off < used_) {
        ssize_t n = ::write(fd_, buf_.data() + off, used_ - off);
        if (n < 0) {
            if (errno == EINTR) continue;
            used_ = 0;
            return fail(errno);
        }
        off += size_t(n);
    }
    used_ = 0;
    startWriteback(off);
    return true;
}

// Starts writing what has reached the page cache to the disk while the caller
// goes on encoding, so the final fsync has little left to wait for. Only a
// hint: errors show up in that fsync.
void SafeFileWriter::startWriteback(size_t justWritten) {
    inFile_ += justWritten;
    if (inFile_ - kicked_ < kWritebackStep) return;
    ::sync_file_range(fd_, off_t(kicked_), off_t(inFile_ - kicked_), SYNC_FILE_RANGE_WRITE);
    kicked_ = inFile_;
}

bool SafeFileWriter::write(std::string_view bytes) {
    if (fd_ < 0 || error_) return false;
    if (bytes.size() >= buf_.size()) {
        // Large blocks go straight to the file: one copy less.
        if (!flushBuffer()) return false;
        while (!bytes.empty()) {
            ssize_t n = ::write(fd_, bytes.data(), bytes.size());
            if (n < 0) {
                if (errno == EINTR) continue;
                return fail(errno);
            }
            bytes.remove_prefix(size_t(n));
            written_ += size_t(n);
            startWriteback(size_t(n));
        }
        return true;
    }
    while (!bytes.empty()) {
        size_t take = std::min(bytes.size(), buf_.size() - used_);
        std::memcpy(buf_.data() + used_, bytes.data(), take);
        used_ += take;
        written_ += take;
        bytes.remove_prefix(take);
        if (used_ == buf_.size() && !flushBuffer()) return false;
    }
    return true;
}

bool SafeFileWriter::flushAndSync() {
    if (fd_ < 0 || error_) return fail(error_);
    if (!flushBuffer()) return false;
    if (inPlace_ && ::ftruncate(fd_, off_t(written_)) != 0) return fail(errno);
    if (::fsync(fd_) != 0) return fail(errno);
    return true;
}

bool SafeFileWriter::commit() {
    if (error_ || fd_ < 0) return false;
    if (::close(fd_) != 0) {
        fd_ = -1;
        return fail(errno);
    }
    fd_ = -1;
    if (inPlace_) return true;
    if (::rename(temp_.c_str(), target_.c_str()) != 0) return fail(errno);
    temp_.clear();
    // The rename itself must survive a crash too.
    int dir = ::open(folderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void SafeFileWriter::abandon() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

}  // namespace tirn
