// FileSource on read(), and file facts from stat/statfs.
#include "core/platform/file_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

namespace tirn {

namespace {

constexpr size_t kChunk = size_t(1) << 20;

// File systems whose files other machines may change behind our back; their
// times are not worth comparing (as with network drives).
constexpr unsigned long kRemoteFileSystems[] = {
    0x6969,      // NFS
    0x517B,      // SMB
    0xFF534D42,  // CIFS
    0xFE534D42,  // SMB2
    0x65735546,  // FUSE
    0x01021997,  // 9P
    0x73757245,  // Coda
    0x5346414F,  // AFS
};

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool onFixedDrive(const std::string& path) {
    struct statfs fs;
    if (::statfs(folderOf(path).c_str(), &fs) != 0) return true;
    for (unsigned long magic : kRemoteFileSystems)
        if (static_cast<unsigned long>(fs.f_type) == magic) return false;
    return true;
}

FileFacts fileFacts(const std::string& path) {
    FileFacts f;
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return f;
    f.exists = true;
    f.isDirectory = S_ISDIR(st.st_mode);
    f.isRegular = S_ISREG(st.st_mode);
    f.writable = ::access(path.c_str(), W_OK) == 0;
    f.size = st.st_size;
    f.writeTime = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    f.fixedDrive = onFixedDrive(path);
    return f;
}

FileSource::~FileSource() {
    if (fd_ >= 0) ::close(fd_);
}

bool FileSource::open(const std::string& path) {
    // O_NONBLOCK keeps a FIFO from blocking the open; it is refused just below.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd_ < 0) {
        error_ = errno;
        return false;
    }
    struct stat st;
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        error_ = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        notRegular_ = true;
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
    return true;
}

bool FileSource::fill(size_t ahead) {
    if (eof_ || end_ - pos_ >= ahead) return true;
    if (size_ < ahead + kChunk) {
        // A larger buffer, holding what is left at its front.
        size_t size = ahead + kChunk;
        std::unique_ptr<char[]> bigger(new (std::nothrow) char[size]);
        if (!bigger) {
            error_ = ENOMEM;
            return false;
        }
        if (buf_) std::memcpy(bigger.get(), buf_.get() + pos_, end_ - pos_);
        buf_ = std::move(bigger);
        size_ = size;
    } else {
        // Move what is left to the front and read after it.
        std::memmove(buf_.get(), buf_.get() + pos_, end_ - pos_);
    }
    end_ -= pos_;
    pos_ = 0;
    while (!eof_ && end_ < size_ && end_ - pos_ < ahead + kChunk / 2) {
        ssize_t n = ::read(fd_, buf_.get() + end_, size_ - end_);
        if (n < 0) {
            if (errno == EINTR) continue;
            error_ = errno;
            return false;
        }
        if (n == 0) eof_ = true;
        end_ += size_t(n);
    }
    return true;
}

bool FileSource::rewind() {
    if (::lseek(fd_, 0, SEEK_SET) < 0) {
        error_ = errno;
        return false;
    }
    pos_ = end_ = 0;
    eof_ = false;
    return true;
}

}  // namespace tirn
