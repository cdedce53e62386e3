// Fuzzes the marks-file parser: any bytes give bookmarks or nothing, and what
// is parsed builds a file that parses back to the same numbers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/document/marks_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tirn;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::optional<ParsedMarks> m = parseMarks(bytes);
    if (!m) return 0;
    for (size_t i = 1; i < m->lines.size(); ++i)
        if (m->lines[i] <= m->lines[i - 1]) std::abort();
    std::string rebuilt = buildMarks(m->header, m->lines);
    if (rebuilt.size() > kMarksFileMax) std::abort();
    std::optional<ParsedMarks> again = parseMarks(rebuilt);
    if (!again) std::abort();
    // A rebuilt file holds a prefix of the numbers (all of them when they fit).
    if (again->lines.size() > m->lines.size()) std::abort();
    for (size_t i = 0; i < again->lines.size(); ++i)
        if (again->lines[i] != m->lines[i]) std::abort();
    return 0;
}
