// tirn-tool compile SCRIPT: compiles a script source and writes its ".TNX"
// beside it; a compile error prints FILE(LINE): TEXT and exits 1.
#include <cctype>
#include <cstdio>

#include "core/script/compiler.h"
#include "core/script/file_names.h"
#include "src/tool/tool_command.h"

namespace tirn::tool {
namespace {

int compileScript(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: tirn-tool compile SCRIPT\n");
        return 2;
    }
    std::string source = args[0];
    if (script::extensionOf(source).empty()) source += ".TNS";
    source = script::findFileNoCase(source);
    script::CompileResult result = script::compileFile(source);
    if (!result.ok()) {
        const auto& e = *result.error;
        std::fprintf(stderr, "%s(%d): %s\n", e.file.c_str(), e.line, e.text().c_str());
        return 1;
    }
    // Keep the case of the source's extension: "x.tns" gives "x.tnx".
    std::string ext = script::extensionOf(source);
    bool lower = ext.size() > 1 && std::islower(static_cast<unsigned char>(ext[1]));
    std::string target = script::replaceExtension(source, lower ? ".tnx" : ".TNX");
    if (!script::writeWholeFile(target, result.image)) {
        std::fprintf(stderr, "tirn-tool: cannot write %s\n", target.c_str());
        return 1;
    }
    std::printf("%s\n", target.c_str());
    return 0;
}

ToolRegistration reg{{"compile", "compile SCRIPT", "compile a Tirn Script source to its .TNX", compileScript}};

}  // namespace
}  // namespace tirn::tool
