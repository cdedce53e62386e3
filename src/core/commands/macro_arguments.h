// The values a command reports to the key-macro recorder: the ones it used,
// in the order of the script built-in that repeats it (numbers or texts).
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace tirn::commands {

using MacroArgument = std::variant<int32_t, std::string>;
using MacroArguments = std::vector<MacroArgument>;

}  // namespace tirn::commands
