// Fuzzes the history file reader: any bytes must parse without reading past the
// input, and a written history must read back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/app/userdata/history_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tirn::userdata;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const HistoryDefaults defaults{"I", "/home/u/.config/tirn/", 72};
    const std::string once = formatHistoryFile(parseHistoryFile(bytes, defaults));
    if (formatHistoryFile(parseHistoryFile(once, defaults)) != once) std::abort();
    return 0;
}
