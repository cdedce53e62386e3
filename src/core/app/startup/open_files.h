// Opening what a command line names: plain names and patterns, relative to the
// folder the command line came from, and where each file's caret goes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/app/startup/start_options.h"
#include "core/app/startup/switches.h"
#include "core/app/userdata/file_history.h"

namespace tirn::startup {

// What the editor does for the command line; the GUI implements it.
class OpenTarget {
public:
    virtual ~OpenTarget() = default;
    // `openFile`: opens one file; nonzero when a document was opened.
    virtual bool openFile(const std::string& path, bool readOnly, CodeChoice openCode) = 0;
    // The open-file dialog for a pattern in a folder (several may be chosen);
    // nothing when cancelled.
    struct ChosenFiles {
        std::vector<std::string> names;
        bool readOnly = false;                        // the dialog's read-only box
        CodeChoice codeChoice = CodeChoice::Default;  // the dialog's character code
    };
    virtual std::optional<ChosenFiles> choosePatternFiles(const std::string& folder, const std::string& pattern) = 0;
    virtual void newDocument() = 0;
};

// An absolute path for `name` given on a command line from `baseFolder`.
std::string resolveAgainst(const std::string& baseFolder, const std::string& name);

// Whether a name is a wildcard pattern: it holds "*" or "?" and no file has
// exactly that name (Linux names may contain both).
bool isPattern(const std::string& path, const PathExists& exists);

// `openFromCommandLine`: plain names are opened in order (read-only with /V,
// in the code of /K); each pattern shows the open dialog in its folder, and a
// cancelled dialog makes a new document. Returns the number of files opened.
int openFromCommandLine(const std::vector<std::string>& rest, const std::string& baseFolder,
                        const StartOptions& options, const PathExists& exists, OpenTarget& target);

// Where a freshly opened file's caret goes and how it is read, from the
// switches, the open dialog's code choice and its history record.
struct OpenPlan {
    CodeChoice codeChoice = CodeChoice::Default;  // Default: detect
    std::optional<std::pair<int, int>> caret;   // line, column (0-based); centred when from history
    bool centreCaretLine = false;
    std::optional<int> autoFormatColumn;
};
// Whether a file opens read-only: when asked (/V), or when it exists and this
// user may not write it. A file that does not exist yet is a new document.
bool readOnlyWhenOpened(bool asked, const std::string& path);

OpenPlan planOpenFile(const StartOptions& options, CodeChoice dialogCode, const userdata::FileHistoryEntry* record,
                      bool alreadyOpen);

}  // namespace tirn::startup
