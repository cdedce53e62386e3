// Fuzzes the auto-save index reader: it must never accept an ".AUT" name that
// could point outside the data folder, and must round-trip what it writes.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/app/userdata/recovery_index.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tirn::userdata;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const RecoveryReadResult r = parseRecoveryIndex(bytes);
    for (const auto& e : r.entries)
        if (!isAutoSaveFileName(e.autName) || e.autName.find('/') != std::string::npos) std::abort();
    const std::string once = formatRecoveryIndex(r.entries);
    if (formatRecoveryIndex(parseRecoveryIndex(once).entries) != once) std::abort();
    return 0;
}
