// tirn-tool compare: compares two files line by line as the editor's Compare
// does and prints the lines of each that have no counterpart in the other.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/compare/document_compare.h"
#include "core/document/document.h"
#include "core/document/document_settings_from_app.h"
#include "core/host.h"
#include "core/platform/code_page.h"
#include "core/platform/file_source.h"
#include "src/tool/tool_command.h"

namespace tirn::tool {
namespace {

const char* kCompareHelp =
    "usage: tirn-tool compare FILE1 FILE2 [--range N] [--match N]\n"
    "\n"
    "Opens both files as the editor does (each in the code detected for it) and\n"
    "compares them as the editor's Compare does: equal lines pair off, and after\n"
    "a difference both files are searched ahead for the nearest place where N\n"
    "non-empty lines agree again. Every line without a counterpart is printed:\n"
    "\n"
    "  <LINE<TAB>TEXT   a line of FILE1 (LINE counts from 1)\n"
    "  >LINE<TAB>TEXT   a line of FILE2\n"
    "\n"
    "TEXT is UTF-8. A Shift_JIS and a UTF-8 file of the same text are equal.\n"
    "\n"
    "  --range N   lines searched ahead for the next meeting place (10..10000,\n"
    "              default 100)\n"
    "  --match N   non-empty equal lines that make a meeting place (1..10,\n"
    "              default 3)\n"
    "\n"
    "Exit status: 0 no differences, 1 differences, 2 trouble.\n";

// Turns the document's message boxes into one-line stderr reports naming the file being opened,
// and answers IdOk to each as if it were confirmed.
class StderrHost : public Host {
public:
    // Set before each file is opened so that messages name the right file.
    std::string file;
    int messageBox(std::string_view text, std::string_view, unsigned) override {
        std::string oneLine(text);
        for (char& c : oneLine)
            if (c == '\n') c = ' ';
        std::fprintf(stderr, "tirn-tool: %s: %s\n", file.c_str(), oneLine.c_str());
        return IdOk;
    }
};

int usage(const char* problem) {
    std::fprintf(stderr, "tirn-tool compare: %s\n\n%s", problem, kCompareHelp);
    return 2;
}

bool parseNumber(const std::string& text, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // Rejects empty text, trailing characters and values outside 0..1000000; for example, "12x"
    // fails because end stops at 'x'.
    if (text.empty() || *end || v < 0 || v > 1000000) return false;
    out = int(v);
    return true;
}

// The bookmarked lines, numbered from 1, in UTF-8.
void printMarked(const Document& doc, char side, std::string& out) {
    // UTF-8 content is copied as it is; any other memory form is converted through the settings'
    // ANSI code page.
    const bool utf8 = doc.memoryForm() == MemoryForm::Utf8;
    CodePageConverter converter(doc.settings().ansiCodePage);
    size_t n = 0;
    for (const Line* l = doc.lines().first(); l; l = l->next()) {
        // n counts every line, marked or not, so the printed number is the line's place in the
        // file.
        ++n;
        if (!l->bookmarked()) continue;
        out += side;
        out += std::to_string(n);
        out += '\t';
        if (utf8) out.append(l->content());
        else converter.toUtf8(l->content(), out);
        out += '\n';
    }
}

int runCompare(const std::vector<std::string>& args) {
    std::vector<std::string> files;
    compare::CompareLimits limits;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Each option takes the following argument as its number, and i is advanced past it.
        if (a == "--range" || a == "--match") {
            int& field = a == "--range" ? limits.range : limits.match;
            if (i + 1 >= args.size() || !parseNumber(args[++i], field)) return usage((a + " needs a number").c_str());
        } else if (a.size() > 1 && a[0] == '-') {
            return usage(("unknown option '" + a + "'").c_str());
        } else {
            files.push_back(a);
        }
    }
    if (files.size() != 2) return usage("two files are needed");
    StderrHost host;
    DocumentEnvironment env;
    env.host = &host;
    env.settings = loadEditorDocumentSettings();
    Document first(env), second(env);
    Document* docs[] = {&first, &second};
    for (size_t i = 0; i < 2; ++i) {
        host.file = files[i];
        const FileFacts facts = fileFacts(host.file);
        // A missing path or a directory is reported in the same form as a system error and ends
        // the run with status 2.
        if (!facts.exists || facts.isDirectory) {
            std::fprintf(stderr, "tirn-tool: %s: %s\n", host.file.c_str(), std::strerror(facts.exists ? EISDIR : ENOENT));
            return 2;
        }
        // An open failure returns 2 without printing anything here; its message, if any, comes
        // through StderrHost.
        if (!docs[i]->openDocument(host.file)) return 2;
    }
    const compare::CompareOutcome outcome = compare::compareDocuments(first, second, limits);
    std::string out;
    // The output relies on the bookmarks that compareDocuments leaves, so this follows the
    // compare. All of FILE1's lines come before any of FILE2's.
    printMarked(first, '<', out);
    printMarked(second, '>', out);
    std::fwrite(out.data(), 1, out.size(), stdout);
    // The exit status follows the compare outcome, not whether anything was printed.
    return outcome.anyDifference() ? 1 : 0;
}

ToolRegistration reg{{"compare", "compare FILE1 FILE2 [--range N] [--match N]",
                      "print the lines of two files that have no counterpart, as Compare marks them", runCompare,
                      kCompareHelp}};

}  // namespace
}  // namespace tirn::tool
