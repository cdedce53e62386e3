// tirn-tool resave: opens a file as the editor does and writes it as the
// editor's Save As would, optionally in another code, return code or BOM state.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "core/app/string_table.h"
#include "core/platform/character_code.h"
#include "core/document/document_strings.h"
#include "core/document/document.h"
#include "core/document/document_settings_from_app.h"
#include "core/host.h"
#include "core/platform/file_source.h"
#include "src/tool/tool_command.h"

namespace tirn::tool {
namespace {

// Shown by this command's own --help or -h and by main(), and after each usage error.
const char* kResaveHelp =
    "usage: tirn-tool resave IN OUT [--code NAME] [--eol crlf|lf|cr|default] [--bom|--no-bom]\n"
    "\n"
    "Opens IN as the editor does (detecting its code as `tirn-tool detect` shows)\n"
    "and writes OUT as the editor's Save As would, with the settings of its INI\n"
    "file (backup generations of an existing OUT included).\n"
    "\n"
    "  --code NAME   ANSI, EUC, JIS, UTF16LE, UTF16BE, UTF8, or default (keep the\n"
    "                code IN was read in; the default). EUC also means LF line ends\n"
    "                unless --eol says otherwise.\n"
    "  --eol E       crlf, lf or cr for every line; default keeps each line's own\n"
    "  --bom         write a byte-order mark (Unicode codes only)\n"
    "  --no-bom      write none; without either, OUT gets one when IN had one\n"
    "\n"
    "Exit status: 0 written, 1 IN could not be read or OUT not written, 2 usage.\n";

// Names after --code are compared lowered, so several spellings can share one choice: "ansi",
// "sjis" and "shiftjis" all give CodeChoice::Ansi.
struct CodeArg { const char* name; CodeChoice choice; };
constexpr CodeArg kCodes[] = {
    {"default", CodeChoice::Default}, {"ansi", CodeChoice::Ansi}, {"sjis", CodeChoice::Ansi}, {"shiftjis", CodeChoice::Ansi},
    {"euc", CodeChoice::Euc}, {"jis", CodeChoice::Jis}, {"utf16le", CodeChoice::Unicode}, {"unicode", CodeChoice::Unicode},
    {"utf16be", CodeChoice::UnicodeBE}, {"utf8", CodeChoice::Utf8},
};
struct EolArg { const char* name; ReturnCode code; };
// "default" maps to ReturnCode::Default, which the help describes as keeping each line's own end.
constexpr EolArg kEols[] = {{"crlf", ReturnCode::CRLF}, {"lf", ReturnCode::LF}, {"cr", ReturnCode::CR}, {"default", ReturnCode::Default}};

// Only ASCII A to Z are lowered; every other byte stays as it is, so "UTF8" matches "utf8".
std::string lower(std::string s) {
    for (char& c : s) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return s;
}

// Message boxes of reading and saving become one stderr line each, prefixed by `file`, which
// runResave switches from IN to OUT before saving.
class StderrHost : public Host {
public:
    std::string file;
    int messageBox(std::string_view text, std::string_view, unsigned style) override {
        // The low four bits of the style choose the buttons.
        unsigned kind = style & 0xF;
        // --code already asked for the change of family; only real losses are worth a warning.
        if (text == str(StrSaveAsConversionWarning)) return IdOk;
        // Line ends become spaces so each message stays on a single line.
        std::string oneLine(text);
        for (char& c : oneLine)
            if (c == '\n') c = ' ';
        // The command line already said what to do: questions are answered yes,
        // and shown as warnings.
        std::fprintf(stderr, "tirn-tool: %s: %s\n", file.c_str(), oneLine.c_str());
        // Cancel is never returned, so a question never stops the save.
        return kind == MbYesNo || kind == MbYesNoCancel ? IdYes : IdOk;
    }
};

int usage(const char* problem) {
    std::fprintf(stderr, "tirn-tool resave: %s\n\n%s", problem, kResaveHelp);
    return 2;
}

int runResave(const std::vector<std::string>& args) {
    std::vector<std::string> files;
    CodeChoice choice = CodeChoice::Default;
    std::optional<ReturnCode> eol;
    std::optional<bool> bom;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Checked in the loop, so --help anywhere among the words prints the help and exits 0.
        if (a == "--help" || a == "-h") {
            std::fputs(kResaveHelp, stdout);
            return 0;
        }
        if (a == "--code" || a == "--eol") {
            if (i + 1 >= args.size()) return usage((a + " needs a value").c_str());
            // The value is lowered before lookup; when an option is given twice, the later one
            // wins.
            std::string v = lower(args[++i]);
            bool found = false;
            if (a == "--code") {
                for (const CodeArg& c : kCodes)
                    if (v == c.name) choice = c.choice, found = true;
            } else {
                for (const EolArg& e : kEols)
                    if (v == e.name) eol = e.code, found = true;
            }
            // The value is quoted as typed, e.g. "unknown code 'Latin1'".
            if (!found) return usage(("unknown " + a.substr(2) + " '" + args[i] + "'").c_str());
        } else if (a == "--bom" || a == "--no-bom") {
            // The later of --bom and --no-bom wins; neither leaves `bom` empty.
            bom = a == "--bom";
        } else if (a.size() > 1 && a[0] == '-' && a != "-") {
            return usage(("unknown option '" + a + "'").c_str());
        } else {
            files.push_back(a);
        }
    }
    if (files.size() != 2) return usage("IN and OUT are needed");
    const std::string& in = files[0];
    const std::string& out = files[1];

    StderrHost host;
    host.file = in;
    DocumentEnvironment env;
    env.host = &host;
    env.settings = loadEditorDocumentSettings();
    // Checked before opening so a missing IN or a folder gets the system's error text.
    FileFacts facts = fileFacts(in);
    if (!facts.exists || facts.isDirectory) {
        std::fprintf(stderr, "tirn-tool: %s: %s\n", in.c_str(), std::strerror(facts.exists ? EISDIR : ENOENT));
        return 1;
    }
    Document doc(env);
    if (!doc.openDocument(in)) return 1;
    // A document that opens read-only is never written; the message tells which of the two causes
    // applies.
    if (doc.readOnly()) {
        std::fprintf(stderr, "tirn-tool: %s: not written: %s\n", in.c_str(),
                     doc.cutOnRead ? "lines longer than 65,534 bytes were split on reading"
                                   : "it holds characters that could not be kept as they were");
        return 1;
    }
    host.file = out;
    bool warned = false;
    // Without --bom or --no-bom, the BOM state IN was read with is kept; `warned` is handed on to
    // saveAsChosen.
    if (!doc.applySaveAsChoice(choice, bom.value_or(doc.writeBom), &warned)) return 1;
    // Applied after the code choice, so --eol overrides the LF line ends that EUC brings.
    if (eol) doc.returnCode = *eol;
    if (!doc.saveAsChosen(out, warned)) return 1;
    return 0;
}

ToolRegistration reg{{"resave", "resave IN OUT [--code C] [--eol E] [--bom|--no-bom]",
                      "write a file again, as the editor's Save As would", runResave, kResaveHelp}};

}  // namespace
}  // namespace tirn::tool
