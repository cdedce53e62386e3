// Fuzzes the project and workspace file reader: counts and indices from the
// file are clamped, and a written project reads back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/app/userdata/project_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tirn::userdata;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ProjectReadResult r = parseProjectFile(bytes);
    if (!r.ok) return 0;
    const auto& p = r.project;
    if (p.entries.size() > kProjectMaxEntries || p.activeIndex >= static_cast<int32_t>(p.entries.size())) std::abort();
    const std::string once = formatProjectFile(p).bytes;
    if (formatProjectFile(parseProjectFile(once).project).bytes != once) std::abort();
    return 0;
}
