// Fuzz target for the key definition file reader: any bytes must leave a
// table that writes and reads back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/commands/key_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tirn::commands;
    CommandTable table;
    readKeyDefinitions(std::string_view(reinterpret_cast<const char*>(data), size), table);
    const std::string written = writeKeyDefinitions(table);
    CommandTable again;
    readKeyDefinitions(written, again);
    if (writeKeyDefinitions(again) != written) std::abort();
    if (table.prefixes().size() > kMaxPrefixes) std::abort();
    return 0;
}
