// A recorded key macro as a script image, and the image written back as
// script source: the two directions SaveMacro and PlayKey need.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/commands/command_table.h"
#include "core/commands/key_macro.h"

namespace tirn::commands {

inline constexpr std::string_view kKeyMacroTitle = "*KeyMacro*";

// Each step becomes its built-in's arguments pushed last to first, the call
// and a drop; a command without values becomes COMMAND with its name. The
// texts live in the image's data segment, so the image owns them.
std::vector<uint8_t> translateMacro(const std::vector<MacroStep>& steps, const CommandTable& table);

// The image's title field ("*KeyMacro*" for a recorded macro).
std::string imageTitle(const std::vector<uint8_t>& image);

struct MacroSource {
    std::string text;   // the lines written, always ending with "End\n"
    bool complete = true;  // false: an instruction the walk does not know ("Conversion Error!!")
};
// Walks the image's code and writes one source line per built-in call.
MacroSource macroSource(const std::vector<uint8_t>& image);

// A text as a script expression: quoted runs of at most 256 bytes, with
// quotes and control bytes as Chr(n), joined by " + ".
std::string scriptLiteral(std::string_view text);

}  // namespace tirn::commands
