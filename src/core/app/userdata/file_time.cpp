// Windows FILETIME values (100-ns ticks since 1601-01-01 UTC), the form the
// history and the project files store times in, converted from Linux times.
#include "core/app/userdata/file_time.h"

#include <sys/stat.h>

namespace tirn::userdata {

FileTime fileTimeFromTimespec(const timespec& ts) {
    const int64_t seconds = static_cast<int64_t>(ts.tv_sec) + kFileTimeEpochOffset;
    if (seconds < 0) return 0;  // before 1601: no representable time
    return static_cast<FileTime>(seconds) * 10000000u + static_cast<FileTime>(ts.tv_nsec / 100);
}

timespec timespecFromFileTime(FileTime ft) {
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(static_cast<int64_t>(ft / 10000000u) - kFileTimeEpochOffset);
    ts.tv_nsec = static_cast<long>(ft % 10000000u) * 100;
    return ts;
}

FileTime fileTimeNow() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return fileTimeFromTimespec(ts);
}

FileTime fileLastWriteTime(const char* path) {
    struct stat st{};
    if (stat(path, &st) != 0) return 0;
    return fileTimeFromTimespec(st.st_mtim);
}

}  // namespace tirn::userdata
