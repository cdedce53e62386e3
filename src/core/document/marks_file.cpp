// Marks-file names, parsing and building.
#include "core/document/marks_file.h"

#include <sys/stat.h>

#include <algorithm>

namespace tirn {

namespace {

// Reads `width` bytes starting at `at` as a little-endian number, so the bytes 0x34 0x12 with
// width 2 give 0x1234; the caller must make sure those bytes exist.
uint32_t le(std::string_view b, size_t at, size_t width) {
    uint32_t v = 0;
    for (size_t k = 0; k < width; ++k) v |= uint32_t(static_cast<unsigned char>(b[at + k])) << (8 * k);
    return v;
}

// Appends the low `width` bytes of `v`, least significant first; higher bytes are dropped, so
// 0x12345 with width 2 writes 0x45 0x23.
void putLe(std::string& out, uint32_t v, size_t width) {
    for (size_t k = 0; k < width; ++k) out += char((v >> (8 * k)) & 0xFF);
}

bool exists(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
}

}  // namespace

std::string shortMarksFilePath(const std::string& path) {
    size_t slash = path.rfind('/');
    size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = path.rfind('.');
    // No dot, a dot that belongs to a directory name, or a trailing dot all give "path.@".
    if (dot == std::string::npos || dot < nameStart || dot + 1 == path.size()) return path + ".@";
    std::string base = path.substr(0, dot);
    std::string ext = path.substr(dot + 1);
    size_t baseLength = dot - nameStart;
    // "readme.txt" has a 3-byte extension and a 6-byte base, so it gives "readme" + 't' + ".@" +
    // "tx" = "readmet.@tx"; "a.c" falls to the next line and gives "a.@c".
    if (ext.size() >= 3 && baseLength < 8) return base + ext.back() + ".@" + ext.substr(0, 2);
    if (ext.size() < 3) return base + ".@" + ext;
    return path + ".@";
}

std::string marksFilePath(const std::string& path) {
    std::string shortName = shortMarksFilePath(path);
    // Any failure of stat counts as the short name being absent.
    return exists(shortName) ? shortName : path + ".#marks#";
}

std::optional<ParsedMarks> parseMarks(std::string_view b) {
    if (b.size() > kMarksFileMax) b = b.substr(0, kMarksFileMax);
    // The 16-byte fixed header must be present and must start with "MK".
    if (b.size() < 16 || b[0] != 'M' || b[1] != 'K') return std::nullopt;
    ParsedMarks m;
    m.header.offset = uint16_t(le(b, 2, 2));
    m.header.width = uint16_t(le(b, 4, 2));
    uint32_t count = le(b, 6, 2);
    m.header.field8 = le(b, 8, 4);
    m.header.field12 = le(b, 12, 4);
    size_t width = m.header.width == 4 ? 4 : 2;
    // The numbers must start after the fixed header and no later than the end of the data.
    if (m.header.offset < 16 || m.header.offset > b.size()) return std::nullopt;
    // A count that no marks file could hold means the header cannot be trusted; a
    // file cut short merely ends early.
    if (count > (kMarksFileMax - m.header.offset) / width) return std::nullopt;
    m.header.extra.assign(b.begin() + 16, b.begin() + m.header.offset);
    uint32_t previous = 0;
    // The stored count does not bound this loop: the list ends at a zero, at a number not above
    // the one before, or at the end of the data, so 3, 7, 7 gives [3, 7].
    for (size_t at = m.header.offset; at + width <= b.size(); at += width) {
        uint32_t n = le(b, at, width);
        if (n == 0 || n <= previous) break;
        m.lines.push_back(n);
        previous = n;
    }
    return m;
}

std::string buildMarks(const MarksHeader& header, const std::vector<uint32_t>& lines) {
    MarksHeader h = header;
    // Raises the offset so that the kept extra header bytes fit before the numbers.
    if (h.offset < 16 + h.extra.size()) h.offset = uint16_t(16 + h.extra.size());
    size_t width = h.width == 4 ? 4 : 2;
    for (uint32_t n : lines)
        if (n > 0xFFFF) width = 4, h.width = 4;
    // Keeps 2 bytes for the closing zero: with offset 16 and width 4, (65536 - 18) / 4 = 16379
    // numbers fit.
    size_t room = (kMarksFileMax - h.offset - 2) / width;
    size_t count = std::min(room, lines.size());
    // The count field is 2 bytes wide.
    count = std::min<size_t>(count, 0xFFFF);
    std::string out = "MK";
    putLe(out, h.offset, 2);
    putLe(out, h.width, 2);
    putLe(out, uint32_t(count), 2);
    putLe(out, h.field8, 4);
    putLe(out, h.field12, 4);
    out.append(h.extra.begin(), h.extra.end());
    // Pads with zero bytes from the end of the extra bytes up to the offset.
    out.resize(h.offset, '\0');
    for (size_t i = 0; i < count; ++i) putLe(out, lines[i], width);
    // The closing zero is what makes parseMarks stop reading numbers.
    putLe(out, 0, 2);
    return out;
}

}  // namespace tirn
