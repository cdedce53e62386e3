// Reads the line-based user data files: "\n"-ended lines with a byte limit per
// file; a last line without "\n" still counts, and nothing is read past the data.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tirn::userdata {

class LineReader {
public:
    explicit LineReader(std::string_view data) : data_(data) {}

    // The next line without its "\n" (and without a "\r" before it, for files
    // edited by hand), or nothing at the end of the data. A line longer than
    // `limit` - 1 bytes is cut there and the rest of it is skipped, so an
    // over-long line never spills into the following entry of a fixed block.
    std::optional<std::string_view> next(size_t limit);

    bool atEnd() const { return pos_ >= data_.size(); }

private:
    std::string_view data_;
    size_t pos_ = 0;
};

// The fields of a line separated by TAB; `maxFields` caps the split so the last
// field keeps any further TABs.
struct Fields {
    std::string_view f[8];
    size_t count = 0;
    std::string_view operator[](size_t i) const { return i < count ? f[i] : std::string_view(); }
};
Fields splitTabs(std::string_view line, size_t maxFields);

// Whether a value can be written as one field of a line-based file: a TAB or a
// line end inside it would change what the reader sees.
bool fitsField(std::string_view value);

}  // namespace tirn::userdata
