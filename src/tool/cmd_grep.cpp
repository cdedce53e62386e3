// tirn-tool grep: find in files without a window. Each file is read as the
// editor would open it (its character code detected), so one UTF-8 pattern
// finds text in Shift_JIS, EUC, JIS, UTF-16 and UTF-8 files alike.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <sys/stat.h>

#include "core/document/document_settings_from_app.h"
#include "core/document/open_decisions.h"
#include "core/search/folder_walk.h"
#include "core/search/grep_matcher.h"
#include "core/search/grep_options.h"
#include "core/search/grep_workers.h"
#include "src/tool/tool_command.h"

namespace tirn::tool {
namespace {

// Printed whole by main() for "grep --help" and after every usage error below.
const char* kGrepHelp =
    "usage: tirn-tool grep [--options LETTERS] PATTERN FOLDER MASKS\n"
    "\n"
    "Searches the files of FOLDER whose names match MASKS (\";\"-separated\n"
    "wildcards such as \"*.c;*.h\"; \"*.*\" is every file) for PATTERN, and prints\n"
    "one line per matching line, as the editor's find in files writes them:\n"
    "\n"
    "  name(LINE): TEXT        or   \"name with blanks\"(LINE): TEXT\n"
    "\n"
    "Names and text are printed in UTF-8 whatever each file's code.\n"
    "Hidden files and folders (names starting with \".\") are left out.\n"
    "\n"
    "LETTERS:\n"
    "  I  ignore case            Z  ignore full/half width\n"
    "  W  match word only        T  match top of line\n"
    "  E  match end of line      R  regular expression\n"
    "  U  search sub folders     P  print full paths\n"
    "\n"
    "Exit status: 0 when a line matched, 1 when none did, 2 on an error.\n";

// Returns 2, the usage-error exit status, so callers can return its result directly; the help goes
// to stderr after the problem.
int usageError(const char* message) {
    std::fprintf(stderr, "tirn-tool grep: %s\n\n%s", message, kGrepHelp);
    return 2;
}

// Options may stand anywhere among the words; every other word is positional, in order. For `grep
// -o IU foo src "*.c"` the letters are "IU" and the positionals foo, src and *.c.
int runGrepCommand(const std::vector<std::string>& args) {
    std::string letters;
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--options" || args[i] == "-o") {
            if (i + 1 >= args.size()) return usageError("--options needs its letters");
            letters = args[++i];
        } else if (args[i].rfind("--options=", 0) == 0) {
            // 10 is the length of "--options=", so "--options=RI" gives "RI" and a bare
            // "--options=" gives no letters.
            letters = args[i].substr(10);
        } else {
            positional.push_back(args[i]);
        }
    }
    // Exactly three positionals are accepted; a fourth word is an error rather than a second
    // folder.
    if (positional.size() != 3) return usageError("PATTERN, FOLDER and MASKS are needed");
    const search::GrepOptions options = search::parseGrepOptions(letters);
    // Letters are checked before the folder is looked at, so a typo never starts a search.
    if (!options.unknown.empty())
        return usageError(("unknown option letters \"" + options.unknown + "\"").c_str());
    if (positional[0].empty()) return usageError("the pattern is empty");
    struct stat st;
    // stat follows symbolic links, so a link to a folder is accepted; a missing path and a plain
    // file get the same message.
    if (stat(positional[1].c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        std::fprintf(stderr, "tirn-tool grep: %s: not a folder\n", positional[1].c_str());
        return 2;
    }

    // The editor's INI settings give both the code page for the pattern and the read options for
    // every file.
    const DocumentSettings settings = loadEditorDocumentSettings();
    // Full paths are written from the real path of the folder.
    search::GrepRequest request;
    // realpath with a null buffer returns storage from malloc, hence free; when it fails the
    // folder is kept as typed.
    char* real = realpath(positional[1].c_str(), nullptr);
    request.folder = real ? real : positional[1];
    free(real);
    request.masks = positional[2];
    request.subfolders = options.subfolders;
    request.fullPath = options.fullPath;
    // CodeChoice::Default makes each file's code be detected, as opening it would.
    request.read = readOptionsFor(settings, CodeChoice::Default);
    request.workers = search::defaultGrepWorkers();
    std::string refused;
    const std::unique_ptr<search::LineMatcher> matcher =
        search::makeGrepMatcher(positional[0], options, settings.ansiCodePage, refused);
    // A null matcher means the pattern was refused; the reason is in `refused` and no file has
    // been read.
    if (!matcher) {
        std::fprintf(stderr, "tirn-tool grep: %s\n", refused.c_str());
        return 2;
    }

    bool troubles = false;
    search::GrepSink sink;
    // Result lines are written unchanged, nothing appended here.
    sink.result = [](const std::string& line) { std::fwrite(line.data(), 1, line.size(), stdout); };
    // Any skipped file marks the run as troubled; the note is printed as it comes, with no line
    // end added.
    sink.skipped = [&troubles](const std::string& note) {
        troubles = true;
        std::fprintf(stderr, "tirn-tool grep: %s", note.c_str());
    };
    const search::GrepSummary summary = search::runGrep(
        request, *matcher, sink, search::grepMatcherFactory(positional[0], options, settings.ansiCodePage));
    std::fflush(stdout);
    // Matches outweigh troubles: a run that matched and also skipped files exits 0, and troubles
    // only turn "nothing matched" into 2.
    if (summary.matches > 0) return 0;
    return troubles ? 2 : 1;
}

// Built at static initialisation, so "grep" is in toolCommands() before main() looks for it.
ToolRegistration reg{{"grep", "grep [--options LETTERS] PATTERN FOLDER MASKS",
                      "find in files, each file read in its own character code", runGrepCommand, kGrepHelp}};

}  // namespace
}  // namespace tirn::tool
