// Replacing a whole file so that a crash leaves the old or the new content,
// never a torn one: a temporary file in the same folder, fsync, rename over.
#pragma once

#include <string>
#include <string_view>

namespace tirn {

struct WriteResult {
    bool ok = true;
    std::string error;  // what failed and the system's reason, when !ok
    explicit operator bool() const { return ok; }
};

// Writes `bytes` as the whole of `path` through SafeFileWriter: an existing
// file keeps its permission bits (a new one gets 0666 less the umask), a
// symbolic link is followed so the link stays, and anything but a regular
// file is refused.
WriteResult atomicWriteFile(const std::string& path, std::string_view bytes);

}  // namespace tirn
