// tirn-tool detect: says how the editor would open each file: its character
// code, byte-order mark, return code, line count and whether lines were cut.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/document/character_code.h"
#include "core/document/document.h"
#include "core/document/document_settings_from_app.h"
#include "core/host.h"
#include "core/platform/file_source.h"
#include "src/tool/tool_command.h"

namespace tirn::tool {
namespace {

const char* kDetectHelp =
    "usage: tirn-tool detect FILE...\n"
    "\n"
    "Prints one line per FILE, as the editor would open it with the settings of\n"
    "its INI file (EUCRead, JISRead, UTF8Read, ...):\n"
    "\n"
    "  FILE<TAB>CODE<TAB>BOM<TAB>EOL<TAB>LINES<TAB>CUT\n"
    "\n"
    "  CODE   ANSI, EUC, JIS, UTF16LE, UTF16BE or UTF8\n"
    "  BOM    yes or no: the file starts with a byte-order mark\n"
    "  EOL    CRLF, LF, CR, or Default when the lines end in different ways\n"
    "  LINES  the number of lines the editor shows\n"
    "  CUT    yes when lines longer than 65,534 bytes were split (the editor\n"
    "         then opens the file read-only)\n"
    "\n"
    "A file that cannot be read is reported on stderr; the exit status is then 1.\n";

const char* codeName(int code) {
    switch (code) {
    case CodeEuc: return "EUC";
    case CodeJis: return "JIS";
    case CodeUnicode: return "UTF16LE";
    case CodeUnicodeBE: return "UTF16BE";
    case CodeUtf8: return "UTF8";
    default: return "ANSI";
    }
}

const char* eolName(int rc) {
    switch (rc) {
    case ReturnCRLF: return "CRLF";
    case ReturnLF: return "LF";
    case ReturnCR: return "CR";
    default: return "Default";
    }
}

// Messages the document would show in a box go to stderr, prefixed by the file.
class StderrHost : public Host {
public:
    std::string file;
    int messageBox(std::string_view text, std::string_view, unsigned style) override {
        std::string oneLine(text);
        for (char& c : oneLine)
            if (c == '\n') c = ' ';
        std::fprintf(stderr, "tirn-tool: %s: %s\n", file.c_str(), oneLine.c_str());
        return (style & 0xF) == MbYesNo || (style & 0xF) == MbYesNoCancel ? IdYes : IdOk;
    }
};

int runDetect(const std::vector<std::string>& args) {
    if (args.empty()) {
        std::fputs(kDetectHelp, stderr);
        return 2;
    }
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            std::fputs(kDetectHelp, stdout);
            return 0;
        }
    }
    StderrHost host;
    DocumentEnvironment env;
    env.host = &host;
    env.settings = loadEditorDocumentSettings();
    int status = 0;
    for (const std::string& path : args) {
        host.file = path;
        FileFacts facts = fileFacts(path);
        if (!facts.exists) {
            std::fprintf(stderr, "tirn-tool: %s: %s\n", path.c_str(), std::strerror(ENOENT));
            status = 1;
            continue;
        }
        if (facts.isDirectory) {
            std::fprintf(stderr, "tirn-tool: %s: %s\n", path.c_str(), std::strerror(EISDIR));
            status = 1;
            continue;
        }
        CVezDoc doc(env);
        if (!doc.openDocument(path)) {
            status = 1;
            continue;
        }
        std::printf("%s\t%s\t%s\t%s\t%zu\t%s\n", path.c_str(), codeName(doc.characterCode),
                    doc.writeBom ? "yes" : "no", eolName(doc.returnCode), doc.lines().lineCount(),
                    doc.cutOnRead ? "yes" : "no");
    }
    std::fflush(stdout);
    return status;
}

ToolRegistration reg{{"detect", "detect FILE...", "show the character code, BOM, return code and lines of files",
                      runDetect}};

}  // namespace
}  // namespace tirn::tool
