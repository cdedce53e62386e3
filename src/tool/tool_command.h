// tirn-tool's subcommands register themselves here; main() dispatches by name.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tirn::tool {

struct ToolCommand {
    const char* name;
    const char* usage;     // one line: "detect FILE..."
    const char* summary;   // one line of help
    std::function<int(const std::vector<std::string>& args)> run;  // exit status
    const char* help = nullptr;   // the whole text of COMMAND --help; usage and summary without it
};

std::vector<ToolCommand>& toolCommands();

// Registers a subcommand at static initialisation: `static ToolRegistration r{{...}};`
struct ToolRegistration {
    explicit ToolRegistration(ToolCommand c) { toolCommands().push_back(std::move(c)); }
};

}  // namespace tirn::tool
