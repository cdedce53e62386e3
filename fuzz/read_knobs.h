// The reading fuzzers' first byte: it picks the code choice, the detection
// switches and the code page; the rest of the input is the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/document/text_reader.h"

namespace tirn::fuzzing {

struct ReadInput {
    uint8_t knobs = 0;  // the first byte, for further choices of a fuzzer's own
    ReadOptions options;
    std::string_view bytes;
};

inline ReadInput readInput(const uint8_t* data, size_t size) {
    const uint8_t knobs = size ? data[0] : 0;
    ReadInput in;
    in.knobs = knobs;
    in.bytes = std::string_view(reinterpret_cast<const char*>(data) + (size ? 1 : 0), size ? size - 1 : 0);
    in.options.codeChoice = fromStoredNumber<CodeChoice>(1 + knobs % 7);
    in.options.eucRead = knobs & 0x08;
    in.options.jisRead = knobs & 0x10;
    in.options.utf8Read = knobs & 0x20;
    in.options.ansiCodePage = knobs & 0x40 ? 932 : 1252;
    return in;
}

}  // namespace tirn::fuzzing
