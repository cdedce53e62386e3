// The history file: seven fixed blocks of lines (search, run and folder
// histories, recent folders, the per-file history, replacement texts).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/app/userdata/file_history.h"
#include "core/app/userdata/recent_folders.h"

namespace tirn::userdata {

constexpr size_t kDialogHistoryMax = 32;

// A remembered text with the option letters it was used with.
struct TextWithOptions {
    std::string text;
    std::string options;
    bool operator==(const TextWithOptions&) const = default;
};

struct HistoryData {
    std::vector<TextWithOptions> findPatterns;    // newest first
    std::vector<TextWithOptions> runCommands;
    std::vector<std::string> grepFolders;
    RecentFolders recentFolders;
    FileHistory files;
    std::vector<std::string> replaceTexts;
};

struct HistoryDefaults {
    std::string findOption;          // `FindOption`, for patterns stored without options
    std::string userDataFolder;      // the recent-folder list is never empty
    int autoFormatColumn = 0;        // `AutoSplitCol`
};

HistoryData parseHistoryFile(std::string_view bytes, const HistoryDefaults& defaults);
// Every block with its full number of lines; entries the reader could not take
// back (a TAB or line end inside, longer than the line limit) become empty lines.
std::string formatHistoryFile(const HistoryData& history);

}  // namespace tirn::userdata
