// tirn-tool version: prints the program's version.
#include <cstdio>

#include "src/tool/tool_command.h"

namespace tirn::tool {
namespace {

int runVersion(const std::vector<std::string>&) {
    std::printf("tirn-tool %s\n", TIRN_VERSION);
    return 0;
}

ToolRegistration reg{{"version", "version", "print the version", runVersion}};

}  // namespace
}  // namespace tirn::tool
