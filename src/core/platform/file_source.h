// Reading a file front to back through a bounded window of its bytes, and the
// facts about a file the editor decides by (kind, size, times, drive).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tirn {

struct FileFacts {
    bool exists = false;
    bool isDirectory = false;
    bool isRegular = false;
    bool writable = false;     // this user may write it
    bool fixedDrive = true;    // not on a network or FUSE file system
    int64_t size = 0;
    int64_t writeTime = 0;     // nanoseconds since the epoch
};

FileFacts fileFacts(const std::string& path);

// Whether the folder holding `path` lies on a local ("fixed") file system.
bool onFixedDrive(const std::string& path);

// Bytes to read, handed out as a window that always holds at least `ahead`
// bytes past the position (fewer only at the end of the data).
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Makes at least `ahead` bytes available (or all that are left). False on a read error.
    virtual bool fill(size_t ahead) = 0;
    virtual const char* data() const = 0;
    virtual size_t available() const = 0;
    // Whether available() reaches the end of the data.
    virtual bool atEnd() const = 0;
    virtual void consume(size_t n) = 0;
    // Back to the first byte. False on a read error.
    virtual bool rewind() = 0;
};

// A file read with read() in large chunks. Memory stays bounded however large
// the file is, and a file cut short by another program while it is read just
// ends early (a mapped file would raise SIGBUS instead).
class FileSource : public ByteSource {
public:
    ~FileSource() override;
    // Opens a regular file for reading. False with the error number set otherwise
    // (a FIFO or device would block or never end).
    bool open(const std::string& path);
    int error() const { return error_; }
    bool notRegular() const { return notRegular_; }

    bool fill(size_t ahead) override;
    const char* data() const override { return buf_.get() + pos_; }
    size_t available() const override { return end_ - pos_; }
    bool atEnd() const override { return eof_; }
    void consume(size_t n) override { pos_ += n; }
    bool rewind() override;

private:
    int fd_ = -1;
    int error_ = 0;
    bool notRegular_ = false;
    // Not zero-filled: only bytes read into it are ever looked at.
    std::unique_ptr<char[]> buf_;
    size_t size_ = 0;
    size_t pos_ = 0, end_ = 0;
    bool eof_ = false;
};

// Bytes already in memory.
class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
    bool fill(size_t) override { return true; }
    const char* data() const override { return bytes_.data() + pos_; }
    size_t available() const override { return bytes_.size() - pos_; }
    bool atEnd() const override { return true; }
    void consume(size_t n) override { pos_ += n; }
    bool rewind() override { pos_ = 0; return true; }

private:
    std::string_view bytes_;
    size_t pos_ = 0;
};

}  // namespace tirn
