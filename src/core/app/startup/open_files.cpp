// Opening what a command line names: plain names and patterns, relative to the
// folder the command line came from, and where each file's caret goes.
#include "core/app/startup/open_files.h"

#include <unistd.h>

#include <algorithm>

namespace tirn::startup {

// Empty names, absolute names and names with an empty base come back unchanged. Otherwise exactly
// one '/' joins the two, so "/home/u" and "a.txt" give "/home/u/a.txt". "." and ".." are kept as
// given.
std::string resolveAgainst(const std::string& baseFolder, const std::string& name) {
    if (name.empty() || name[0] == '/' || baseFolder.empty()) return name;
    std::string base = baseFolder;
    if (base.back() != '/') base += '/';
    return base + name;
}

// A name with neither '*' nor '?' is never a pattern. With no `exists` callback, every wildcard
// name counts as a pattern; with one, a file really named "a*b" opens as a plain file.
bool isPattern(const std::string& path, const PathExists& exists) {
    if (path.find_first_of("*?") == std::string::npos) return false;
    return !(exists && exists(path));
}

int openFromCommandLine(const std::vector<std::string>& rest, const std::string& baseFolder,
                        const StartOptions& options, const PathExists& exists, OpenTarget& target) {
    int opened = 0;
    // Empty arguments are skipped. Only files whose `openFile` returned true are counted, and a
    // new document made for a cancelled dialog is not counted.
    for (const std::string& raw : rest) {
        if (raw.empty()) continue;
        const std::string path = resolveAgainst(baseFolder, raw);
        if (!isPattern(path, exists)) {
            if (target.openFile(path, options.readOnly, options.openCode)) ++opened;
            continue;
        }
        const size_t slash = path.find_last_of('/');
        const std::string folder = slash == std::string::npos ? baseFolder : path.substr(0, slash + 1);
        const std::string pattern = slash == std::string::npos ? path : path.substr(slash + 1);
        auto chosen = target.choosePatternFiles(folder, pattern);
        if (!chosen) {
            target.newDocument();
            continue;
        }
        // The switches hold unless the dialog asked for more.
        const bool readOnly = options.readOnly || chosen->readOnly;
        // A dialog code other than Default overrides /K; read-only is on if either /V or the
        // dialog's box asked for it.
        const CodeChoice code = chosen->codeChoice != CodeChoice::Default ? chosen->codeChoice : options.openCode;
        for (const std::string& name : chosen->names)
            if (target.openFile(resolveAgainst(folder, name), readOnly, code)) ++opened;
    }
    return opened;
}

bool readOnlyWhenOpened(bool asked, const std::string& path) {
    if (asked) return true;
    // A missing file gives false; otherwise the file is read-only when `access` denies write
    // permission.
    return ::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0;
}

OpenPlan planOpenFile(const StartOptions& options, CodeChoice dialogCode, const userdata::FileHistoryEntry* record,
                      bool alreadyOpen) {
    OpenPlan plan;
    // `std::max` compares the enum's underlying values, so whichever of /K and the dialog's code
    // comes later in `CodeChoice` wins.
    plan.codeChoice = std::max(options.openCode, dialogCode);
    // A code forced when the file was last open is forced again.
    const bool forcedBefore = record && record->codeChoice >= CodeChoice::Ansi && record->codeChoice <= CodeChoice::Jis;
    if (plan.codeChoice == CodeChoice::Default && forcedBefore) plan.codeChoice = record->codeChoice;
    // /J takes precedence over history. The history caret applies only to a file not already open,
    // and only that caret is centred. The auto-format column comes from the record either way.
    if (options.jump) {
        plan.caret = std::make_pair(options.jumpLine, options.jumpColumn);
    } else if (record && !alreadyOpen) {
        plan.caret = std::make_pair(record->caretLine, record->caretColumn);
        plan.centreCaretLine = true;
    }
    if (record) plan.autoFormatColumn = record->autoFormatColumn;
    return plan;
}

}  // namespace tirn::startup
