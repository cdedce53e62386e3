// tirn-tool: the editor's core without a window, for files and scripts on the
// command line and for measuring the core.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/platform/process_signals.h"
#include "src/tool/tool_command.h"

namespace tirn::tool {

std::vector<ToolCommand>& toolCommands() {
    static std::vector<ToolCommand> commands;
    return commands;
}

namespace {

void printHelp(FILE* out) {
    std::fprintf(out, "usage: tirn-tool COMMAND [ARGS...]\n\ncommands:\n");
    auto commands = toolCommands();
    std::sort(commands.begin(), commands.end(),
              [](const ToolCommand& a, const ToolCommand& b) { return std::strcmp(a.name, b.name) < 0; });
    for (const ToolCommand& c : commands) std::fprintf(out, "  %-40s %s\n", c.usage, c.summary);
    std::fprintf(out, "\n'tirn-tool COMMAND --help' shows the options of one command.\n");
}

}  // namespace
}  // namespace tirn::tool

int main(int argc, char** argv) {
    using namespace tirn::tool;
    tirn::ignoreFileSizeLimitSignal();
    if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h") ||
        !std::strcmp(argv[1], "help")) {
        printHelp(argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    for (const ToolCommand& c : toolCommands()) {
        if (std::strcmp(c.name, argv[1]) != 0) continue;
        // Every command answers --help here, before it could take the word for a file name.
        if (argc == 3 && (!std::strcmp(argv[2], "--help") || !std::strcmp(argv[2], "-h"))) {
            if (c.help) std::fputs(c.help, stdout);
            else std::printf("usage: tirn-tool %s\n\n%s.\n", c.usage, c.summary);
            return 0;
        }
        return c.run(std::vector<std::string>(argv + 2, argv + argc));
    }
    std::fprintf(stderr, "tirn-tool: unknown command '%s'\n\n", argv[1]);
    printHelp(stderr);
    return 2;
}
