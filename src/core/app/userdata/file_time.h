// Windows FILETIME values (100-ns ticks since 1601-01-01 UTC), the form the
// history and the project files store times in, converted from Linux times.
#pragma once

#include <cstdint>
#include <ctime>

namespace tirn::userdata {

using FileTime = uint64_t;  // 0 means "no time"

constexpr int64_t kFileTimeEpochOffset = 11644473600;  // seconds from 1601 to 1970

FileTime fileTimeFromTimespec(const timespec& ts);
timespec timespecFromFileTime(FileTime ft);
FileTime fileTimeNow();
// The file's last-write time, or 0 when it cannot be read.
FileTime fileLastWriteTime(const char* path);

inline uint32_t lowPart(FileTime t) { return static_cast<uint32_t>(t); }
inline uint32_t highPart(FileTime t) { return static_cast<uint32_t>(t >> 32); }
inline FileTime makeFileTime(uint32_t low, uint32_t high) { return (FileTime{high} << 32) | low; }

}  // namespace tirn::userdata
