// The key definition file ("Tirn.KEY"): the two-stroke prefixes and every
// command's keys, one command per line in table order.
#pragma once

#include <string>
#include <string_view>

#include "core/commands/command_table.h"

namespace tirn {
struct AppSettings;
}

namespace tirn::commands {

inline constexpr std::string_view kDefaultKeyFileName = "Tirn.KEY";

// Applies key-file text to the table. Unknown names and malformed lines are
// skipped; rows the text does not mention keep their keys.
void readKeyDefinitions(std::string_view text, CommandTable& table);
std::string writeKeyDefinitions(const CommandTable& table);

struct KeyFileResult {
    bool ok = false;
    std::string fileName;  // the name without its folder, for the KeyDefinition setting
    std::string error;     // why it failed, for the message the caller shows
};

// A file that cannot be read leaves the table untouched.
KeyFileResult loadKeyFile(const std::string& path, CommandTable& table);
// Writes through a temporary file so a failed write keeps the old file.
KeyFileResult saveKeyFile(const std::string& path, const CommandTable& table);

}  // namespace tirn::commands

namespace tirn::commands {

// Start-up: reads the file the KeyDefinition setting names from the user data
// folder into `table`. An empty setting or a missing file leaves the default keys.
KeyFileResult loadConfiguredKeyFile(const std::string& dataFolder, AppSettings& settings, CommandTable& table);

}  // namespace tirn::commands
