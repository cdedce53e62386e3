// The message a second start sends to the running editor: its current folder
// and its arguments, each kept whole (never joined into one command string).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tirn::startup {

constexpr size_t kHandOverMaxBytes = 256 * 1024;
constexpr size_t kHandOverMaxArgs = 4096;
// What the receiver answers once it has taken the command line.
constexpr std::string_view kHandOverAck = "TIRN-OK\n";

struct HandOver {
    std::string folder;                // absolute
    std::vector<std::string> args;
    bool operator==(const HandOver&) const = default;
};

// "TIRN-HANDOVER 1\n", the byte length of the rest as 8 hex digits and "\n",
// then the folder and each argument, each ended by a zero byte.
std::string encodeHandOver(const HandOver& h);

// The message when `bytes` holds one complete, well-formed message; nothing
// when it is not (yet) complete or malformed. `malformed` tells the two apart
// so the receiver can drop a bad sender at once.
std::optional<HandOver> decodeHandOver(std::string_view bytes, bool* malformed = nullptr);

}  // namespace tirn::startup
