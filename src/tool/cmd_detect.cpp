// tirn-tool detect: says how the editor would open each file: its character
// code, byte-order mark, return code, line count and whether lines were cut.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/platform/character_code.h"
#include "core/document/document_settings_from_app.h"
#include "core/document/open_decisions.h"
#include "core/document/text_reader.h"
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

// Any code not listed here, including the default, is reported as ANSI.
const char* codeName(CharacterCode code) {
    switch (code) {
    case CharacterCode::Euc: return "EUC";
    case CharacterCode::Jis: return "JIS";
    case CharacterCode::Unicode: return "UTF16LE";
    case CharacterCode::UnicodeBE: return "UTF16BE";
    case CharacterCode::Utf8: return "UTF8";
    default: return "ANSI";
    }
}

const char* eolName(ReturnCode rc) {
    switch (rc) {
    case ReturnCode::CRLF: return "CRLF";
    case ReturnCode::LF: return "LF";
    case ReturnCode::CR: return "CR";
    // A mixed or unknown return code is reported as Default.
    default: return "Default";
    }
}

// Messages go to stderr, prefixed by the file, on one line.
void report(const std::string& file, std::string text) {
    for (char& c : text)
        if (c == '\n') c = ' ';
    std::fprintf(stderr, "tirn-tool: %s: %s\n", file.c_str(), text.c_str());
}

int runDetect(const std::vector<std::string>& args) {
    // With no files, the help goes to stderr and the status is 2.
    if (args.empty()) {
        std::fputs(kDetectHelp, stderr);
        return 2;
    }
    for (const std::string& a : args) {
        // A help flag anywhere in the arguments prints the help to stdout and exits 0 before any
        // file is read.
        if (a == "--help" || a == "-h") {
            std::fputs(kDetectHelp, stdout);
            return 0;
        }
    }
    // The same settings, reader and decisions as opening the file in the editor,
    // but the lines are only counted, never stored.
    const DocumentSettings settings = loadEditorDocumentSettings();
    // Read options are built once, with the default code choice, and reused for every file.
    const ReadOptions options = readOptionsFor(settings, CodeChoice::Default);
    int status = 0;
    for (const std::string& path : args) {
        FileFacts facts = fileFacts(path);
        // A missing path or a directory is reported and the remaining files are still examined.
        // Once status is 1 it stays 1.
        if (!facts.exists || facts.isDirectory) {
            report(path, std::strerror(facts.exists ? EISDIR : ENOENT));
            status = 1;
            continue;
        }
        ReadOutcome read = scanTextFile(path, options);
        if (!read.ok) {
            std::string message = openFailureMessage(path, read);
            // An empty message falls back to the read's error number, or to EIO when that number
            // is 0.
            report(path, message.empty() ? std::strerror(read.error ? read.error : EIO) : message);
            status = 1;
            continue;
        }
        // A read-only note goes to stderr but the file's line is still printed and the status is
        // unchanged.
        if (opensReadOnly(read)) report(path, openReadOnlyMessage(read));
        // The return code printed is the one the editor would adopt under these settings, not only
        // what the scan found.
        std::printf("%s\t%s\t%s\t%s\t%zu\t%s\n", path.c_str(), codeName(read.characterCode),
                    read.hadBom ? "yes" : "no", eolName(openedReturnCode(settings, read)), read.lineCount,
                    read.cutLines ? "yes" : "no");
    }
    // Flushing makes stdout's lines complete before the process ends, even when they interleave
    // with stderr reports.
    std::fflush(stdout);
    return status;
}

ToolRegistration reg{{"detect", "detect FILE...", "show the character code, BOM, return code and lines of files",
                      runDetect, kDetectHelp}};

}  // namespace
}  // namespace tirn::tool
