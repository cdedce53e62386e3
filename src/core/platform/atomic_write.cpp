// atomicWriteFile: one whole buffer through the safe writer.
#include "core/platform/atomic_write.h"

#include <cstring>

#include "core/platform/safe_file_writer.h"

namespace tirn {

WriteResult atomicWriteFile(const std::string& path, std::string_view bytes) {
    SafeFileWriter writer;
    // Each step runs only when the one before it succeeded; an empty result means ok.
    if (writer.begin(path) && writer.write(bytes) && writer.flushAndSync() && writer.commit()) return {};
    writer.abandon();
    // The message names the writer's target when it has one, otherwise the path given; a
    // non-regular target gets its own text instead of the errno string.
    const std::string target = writer.targetPath().empty() ? path : writer.targetPath();
    return {false, target + ": " + (writer.notRegular() ? "not a regular file" : std::strerror(writer.error()))};
}

}  // namespace tirn
