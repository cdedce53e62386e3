// Writing a file so that a failure never destroys the old one: the bytes go to
// a temporary file beside it, which is fsynced and renamed over the target.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tirn {

// Where renaming cannot keep the file what it was to the user (it has other hard
// links, or its folder cannot be written), the writer works in place instead:
// the caller makes its backup first, then the file is rewritten and cut to length.
// A symbolic link is followed: the file it names is replaced, the link stays.
// The replaced file keeps its permission bits, and its owner and extended
// attributes where this user may set them.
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

    // Buffered; false once anything failed.
    bool write(std::string_view bytes);
    // Flushes and fsyncs everything written (in place: cuts the file to length).
    // False when any of it failed; the target is still untouched when not in place.
    bool flushAndSync();
    // Renames the temporary file over the target and syncs the folder.
    bool commit();
    // Gives up: removes the temporary file.
    void abandon();

    int error() const { return error_; }
    bool failed() const { return error_ != 0; }
    size_t bytesWritten() const { return written_; }

private:
    bool flushBuffer();
    void startWriteback(size_t justWritten);
    bool fail(int err);

    int fd_ = -1;
    std::string target_;
    std::string temp_;
    bool inPlace_ = false;
    bool existed_ = false;
    std::vector<char> buf_;
    size_t used_ = 0;
    size_t written_ = 0;
    size_t inFile_ = 0;   // bytes handed to the file so far
    size_t kicked_ = 0;   // of which the disk was asked to start writing this many
    int error_ = 0;
};

}  // namespace tirn
