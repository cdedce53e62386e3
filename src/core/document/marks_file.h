// The marks file beside a saved file: the numbers of its bookmarked lines, so
// that bookmarks survive closing the file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tirn {

inline constexpr size_t kMarksFileMax = 65536;

// The marks file's name for a document path: the short form ("readmet.@tx",
// "a.@c", "path.@") when such a file already exists, else path + ".#marks#".
std::string marksFilePath(const std::string& path);
// The short form alone (whether or not it exists).
std::string shortMarksFilePath(const std::string& path);

struct MarksHeader {
    uint16_t offset = 16;   // where the numbers start
    uint16_t width = 4;     // 4: 32-bit numbers, anything else 16-bit
    uint32_t field8 = 0;    // kept as found
    uint32_t field12 = 2;   // kept as found
    std::vector<uint8_t> extra;  // header bytes between 16 and offset, kept as found
};

struct ParsedMarks {
    MarksHeader header;
    std::vector<uint32_t> lines;  // 1-based, strictly ascending
};

// Parses marks-file bytes (at most the first kMarksFileMax are looked at). A file
// whose header does not hold together gives nothing: no bookmarks are made from it.
std::optional<ParsedMarks> parseMarks(std::string_view bytes);

// Builds the bytes of a marks file for these 1-based ascending line numbers on
// top of an existing header; 16-bit files switch to 32-bit numbers when a number
// needs it. Numbers that would take the file past kMarksFileMax are left out.
std::string buildMarks(const MarksHeader& header, const std::vector<uint32_t>& lines);

}  // namespace tirn
