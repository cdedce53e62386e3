// Writing a file so that a failure never destroys the old one: the bytes go to
// a temporary file beside it, which is fsynced and renamed over the target.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tirn {

// Where renaming cannot keep the file what it was to the user (it has other hard
// links, its folder cannot be written, or a sticky folder would refuse the
// rename), the writer works in place instead: before the first byte is
// overwritten it has a complete, synced copy of the old file (the caller's
// backup, see setRestoreCopy, or one of its own), and a write that fails puts
// the old bytes back from it.
// A symbolic link is followed: the file it names is replaced, the link stays.
// A target that exists and is not a regular file (a device, a FIFO, a folder)
// is refused before it is opened; a loop of links fails with ELOOP.
// The replaced file keeps its permission bits, and its owner and extended
// attributes where this user may set them.
// Temporary files a killed save left beside the target are removed by begin().
class SafeFileWriter {
public:
    SafeFileWriter() = default;
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // Opens for writing. False with error() set when nothing can be written.
    bool begin(const std::string& path);
    // True when writing goes straight into the target (see above).
    bool inPlace() const { return inPlace_; }
    // The file that is replaced: the target of a symbolic link, or the path itself.
    const std::string& targetPath() const { return target_; }
    // Whether the target existed when begin() looked.
    bool targetExisted() const { return existed_; }

    // In place: `path` is a complete, synced copy of the target the writer may
    // restore from (a backup the caller made). Without one the writer makes its
    // own before it overwrites anything, and fails if it cannot.
    void setRestoreCopy(const std::string& path);

    // Buffered; false once anything failed.
    bool write(std::string_view bytes);
    // Flushes and fsyncs everything written (in place: cuts the file to length).
    // False when any of it failed; the target is still untouched when not in place.
    bool flushAndSync();

    // Before commit() (not in place): gives the file about to be replaced a
    // second, hidden name, so that it survives the rename as replacedName().
    // False with the error number in `*err` when that cannot be done; the save
    // may still go on.
    bool keepReplaced(int* err);
    const std::string& replacedName() const { return replaced_; }
    // Drops the hidden name if the caller did not move it elsewhere.
    void releaseReplaced();

    // Renames the temporary file over the target and syncs the folder. A
    // failed rename also undoes keepReplaced(), so the target never keeps a
    // stray second name.
    bool commit();
    // Gives up: removes the temporary file; in place, puts the old bytes back.
    void abandon();

    int error() const { return error_; }
    bool failed() const { return error_ != 0; }
    // The target exists and is not a regular file (error() is EINVAL).
    bool notRegular() const { return notRegular_; }
    size_t bytesWritten() const { return written_; }
    // In place, after a failure: the old bytes could not be put back; they
    // are kept in restoreCopyPath().
    bool restoreFailed() const { return restoreFailed_; }
    const std::string& restoreCopyPath() const { return restoreCopy_; }

private:
    bool openInPlace(const struct stat& st);
    bool openTemporary(const struct stat& st);
    bool ensureRestoreCopy();
    void restoreInPlace();
    void dropOwnRestoreCopy();
    bool flushBuffer();
    bool writeOut(const char* data, size_t size);
    void startWriteback(size_t justWritten);
    bool fail(int err);

    int fd_ = -1;
    std::string target_;
    std::string temp_;
    bool inPlace_ = false;
    bool existed_ = false;
    bool notRegular_ = false;
    off_t oldSize_ = 0;
    std::string restoreCopy_;
    bool ownRestoreCopy_ = false;
    bool touched_ = false;        // in place: the target's bytes were changed
    bool restoreFailed_ = false;
    std::string replaced_;
    int replacedLock_ = -1;
    std::vector<char> buf_;
    size_t used_ = 0;
    size_t written_ = 0;
    size_t inFile_ = 0;   // bytes handed to the file so far
    size_t kicked_ = 0;   // of which the disk was asked to start writing this many
    int error_ = 0;
};

}  // namespace tirn
