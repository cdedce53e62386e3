// File-name helpers for scripts: whole-file reads and writes, and finding a
// file whose name differs only in case (names written on Windows).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tirn::script {

// The path itself when it exists; else the first entry of its folder whose
// name equals the last component without regard to case; else the path.
std::string findFileNoCase(const std::string& path);

std::optional<std::string> readWholeFile(const std::string& path);
bool writeWholeFile(const std::string& path, const std::vector<uint8_t>& bytes);

// Modification time in nanoseconds, or nullopt when the file is missing.
std::optional<int64_t> fileModTime(const std::string& path);

std::string folderOf(const std::string& path);    // "" when there is no "/"
std::string leafOf(const std::string& path);
std::string replaceExtension(const std::string& path, const std::string& ext);
std::string extensionOf(const std::string& path);  // with the dot, "" when none

}  // namespace tirn::script
