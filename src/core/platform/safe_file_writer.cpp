// SafeFileWriter: temporary file + fsync + rename, or in place with a restore copy.
#include "core/platform/safe_file_writer.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "core/platform/file_copy.h"
#include "core/platform/temporary_files.h"

namespace tirn {

namespace {

constexpr size_t kBuffer = 65536;
// How much written data may wait before the disk is asked to start on it.
constexpr size_t kWritebackStep = size_t(8) << 20;
// As many links as the kernel follows before it gives up with ELOOP.
constexpr int kMaxLinkHops = 40;

std::string fileNameOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows symbolic links to the file they finally name (which may not exist
// yet). "" with errno ELOOP when they go round in a circle.
std::string resolveLinks(const std::string& path) {
    std::string p = path;
    for (int hops = 0; hops <= kMaxLinkHops; ++hops) {
        char buf[PATH_MAX];
        ssize_t n = ::readlink(p.c_str(), buf, sizeof buf - 1);
        if (n <= 0) return p;
        std::string target(buf, size_t(n));
        p = target[0] == '/' ? target : folderOfTarget(p) + "/" + target;
    }
    errno = ELOOP;
    return {};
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

// A sticky folder lets only the owner of a file (or of the folder) rename
// over it: anyone else who may write the file has to write it in place.
bool stickyFolderRefusesRename(const struct stat& folder, const struct stat& file) {
    const uid_t me = ::geteuid();
    return (folder.st_mode & S_ISVTX) && me != 0 && file.st_uid != me && folder.st_uid != me;
}

}  // namespace

SafeFileWriter::~SafeFileWriter() { abandon(); }

bool SafeFileWriter::fail(int err) {
    if (!error_) error_ = err ? err : EIO;
    return false;
}

bool SafeFileWriter::begin(const std::string& path) {
    target_ = resolveLinks(path);
    if (target_.empty()) return fail(errno);
    buf_.resize(kBuffer);
    struct stat st;
    existed_ = ::stat(target_.c_str(), &st) == 0;
    if (!existed_ && errno != ENOENT) return fail(errno);
    if (existed_ && !S_ISREG(st.st_mode)) {
        // Renaming over a device node or writing into a FIFO is never a save.
        notRegular_ = true;
        return fail(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    }
    const std::string folder = folderOfTarget(target_);
    const bool folderWritable = ::access(folder.c_str(), W_OK) == 0;
    if (folderWritable && removeStaleTemporaries(target_) > 0 && existed_) ::stat(target_.c_str(), &st);
    struct stat folderSt;
    const bool sticky = existed_ && ::stat(folder.c_str(), &folderSt) == 0 && stickyFolderRefusesRename(folderSt, st);
    inPlace_ = existed_ && (st.st_nlink > 1 || !folderWritable || sticky);
    return inPlace_ ? openInPlace(st) : openTemporary(st);
}

bool SafeFileWriter::openInPlace(const struct stat& st) {
    fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd_ < 0) return fail(errno);
    struct stat now;
    if (::fstat(fd_, &now) != 0 || !S_ISREG(now.st_mode)) {
        notRegular_ = true;
        return fail(EINVAL);
    }
    oldSize_ = st.st_size;
    return true;
}

bool SafeFileWriter::openTemporary(const struct stat& st) {
    temp_ = temporaryTemplate(target_);
    fd_ = ::mkostemp(temp_.data(), O_CLOEXEC);
    if (fd_ < 0) {
        temp_.clear();
        return fail(errno);
    }
    // Held until the file is renamed or removed: the clean-up of other saves leaves it alone.
    ::flock(fd_, LOCK_EX | LOCK_NB);
    if (existed_) {
        ::fchmod(fd_, st.st_mode & 07777);
        if (::fchown(fd_, st.st_uid, st.st_gid) != 0) {
            // Not ours to give away: at least keep the group when we may.
            (void)::fchown(fd_, uid_t(-1), st.st_gid);
        }
        int old = ::open(target_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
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

void SafeFileWriter::setRestoreCopy(const std::string& path) {
    if (touched_) return;  // the copy taken before the first change stays the one
    dropOwnRestoreCopy();
    restoreCopy_ = path;
}

// The old bytes, complete and synced, somewhere the in-place write cannot touch.
bool SafeFileWriter::ensureRestoreCopy() {
    if (!restoreCopy_.empty()) return true;
    const std::string folder = folderOfTarget(target_);
    std::string name = ::access(folder.c_str(), W_OK) == 0
                           ? folder + "/." + fileNameOf(target_) + ".tirn-keep-XXXXXX"
                           : std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/tirn-keep-" +
                                 fileNameOf(target_) + "-XXXXXX";
    int copy = ::mkostemp(name.data(), O_CLOEXEC);  // mode 0600: the text may be private
    if (copy < 0) return fail(errno);
    int from = ::open(target_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    int err = from < 0 ? errno : copyContents(from, copy);
    if (from >= 0) ::close(from);
    if (::close(copy) != 0 && !err) err = errno;
    if (err) {
        ::unlink(name.c_str());
        return fail(err);
    }
    restoreCopy_ = name;
    ownRestoreCopy_ = true;
    return true;
}

void SafeFileWriter::dropOwnRestoreCopy() {
    if (!ownRestoreCopy_) return;
    ::unlink(restoreCopy_.c_str());
    ownRestoreCopy_ = false;
    restoreCopy_.clear();
}

// Puts the old bytes back after a failed in-place write. They fit: the file
// already holds at least as many blocks as before.
void SafeFileWriter::restoreInPlace() {
    int from = ::open(restoreCopy_.c_str(), O_RDONLY | O_CLOEXEC);
    int err = from < 0 ? errno : copyContents(from, fd_);
    if (from >= 0) ::close(from);
    if (err) {
        restoreFailed_ = true;
        ownRestoreCopy_ = false;  // the only whole copy of the old text: keep it
    }
}

bool SafeFileWriter::writeOut(const char* data, size_t size) {
    if (inPlace_ && !touched_) {
        if (!ensureRestoreCopy()) return false;
        touched_ = true;
    }
    while (size > 0) {
        ssize_t n = ::write(fd_, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        data += n;
        size -= size_t(n);
        startWriteback(size_t(n));
    }
    return true;
}

bool SafeFileWriter::flushBuffer() {
    const size_t n = used_;
    used_ = 0;
    return n == 0 || writeOut(buf_.data(), n);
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
        if (!flushBuffer() || !writeOut(bytes.data(), bytes.size())) return false;
        written_ += bytes.size();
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
    if (inPlace_ && !touched_ && off_t(written_) != oldSize_) {
        // Only cutting the file changes it: that needs the copy too.
        if (!ensureRestoreCopy()) return false;
        touched_ = true;
    }
    // The new bytes are on the disk before the old tail goes, so a failure
    // up to here can still be undone without needing more space.
    if (::fsync(fd_) != 0) return fail(errno);
    if (inPlace_ && (::ftruncate(fd_, off_t(written_)) != 0 || ::fsync(fd_) != 0)) return fail(errno);
    return true;
}

bool SafeFileWriter::keepReplaced(int* err) {
    *err = 0;
    if (inPlace_ || !existed_ || fd_ < 0 || error_) return false;
    releaseReplaced();
    // A shared lock on the old file tells other saves' clean-up that its
    // hidden name is still wanted.
    replacedLock_ = ::open(target_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (replacedLock_ >= 0) ::flock(replacedLock_, LOCK_SH | LOCK_NB);
    replaced_ = linkUnderTemporaryName(target_, target_);
    if (!replaced_.empty()) return true;
    // A file system without hard links (or one that guards them): a copy.
    std::string name = temporaryTemplate(target_);
    int copy = ::mkostemp(name.data(), O_CLOEXEC);
    int e = copy < 0 ? errno : 0;
    if (copy >= 0) {
        ::flock(copy, LOCK_EX | LOCK_NB);
        e = replacedLock_ < 0 ? EBADF : copyContents(replacedLock_, copy);
        struct stat st;
        if (!e && ::stat(target_.c_str(), &st) == 0) ::fchmod(copy, st.st_mode & 0777);
        ::close(copy);
        if (e) ::unlink(name.c_str());
        else replaced_ = name;
    }
    *err = e;
    return e == 0;
}

void SafeFileWriter::releaseReplaced() {
    if (!replaced_.empty()) ::unlink(replaced_.c_str());
    replaced_.clear();
    if (replacedLock_ >= 0) ::close(replacedLock_);
    replacedLock_ = -1;
}

bool SafeFileWriter::commit() {
    if (error_ || fd_ < 0) return false;
    if (inPlace_) {
        if (::close(fd_) != 0) {
            fd_ = -1;
            return fail(errno);
        }
        fd_ = -1;
        dropOwnRestoreCopy();
        return true;
    }
    // The temporary file stays open (and locked) until it is the target.
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        fail(errno);
        releaseReplaced();
        return false;
    }
    temp_.clear();
    ::close(fd_);  // its bytes were synced by flushAndSync
    fd_ = -1;
    // The rename itself must survive a crash too.
    int dir = ::open(folderOfTarget(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void SafeFileWriter::abandon() {
    if (inPlace_ && touched_ && fd_ >= 0) restoreInPlace();
    touched_ = false;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
    dropOwnRestoreCopy();
    releaseReplaced();
}

}  // namespace tirn
