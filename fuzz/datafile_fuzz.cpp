// Fuzzes the readers of the data file and the keyword file: any bytes must
// parse without reading past the input, and a written file must read back to
// the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/app/userdata/data_file.h"
#include "core/app/userdata/keyword_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tirn::userdata;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string dat = formatDataFile(parseDataFile(bytes));
    if (formatDataFile(parseDataFile(dat)) != dat) std::abort();
    const std::string kwd = formatKeywordFile(parseKeywordFile(bytes));
    if (formatKeywordFile(parseKeywordFile(kwd)) != kwd) std::abort();
    return 0;
}
