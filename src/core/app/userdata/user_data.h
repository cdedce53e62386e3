// The user data lists the application owns (keywords, user menus and the rest of
// the data file, dialog histories, recent folders, file history) and their files.
#pragma once

#include <string>

#include "core/app/userdata/data_file.h"
#include "core/app/userdata/history_file.h"
#include "core/app/userdata/keyword_file.h"

namespace tirn::userdata {

struct UserData {
    KeywordTables keywords;
    DataFile data;
    HistoryData history;
};

// Reads a whole file of at most `maxBytes` (data files are small; a huge one
// is not ours). False when it cannot be read.
bool readSmallFile(const std::string& path, std::string& out, size_t maxBytes = 4u << 20);

// Readers leave the lists empty or at defaults when the file is missing or
// unreadable, without a message. Writers replace the file whole (temporary
// file and rename) and return false when that failed.
bool loadKeywords(const std::string& path, KeywordTables& out);
bool saveKeywords(const std::string& path, const KeywordTables& tables);
bool loadDataFile(const std::string& path, DataFile& out);
bool saveDataFile(const std::string& path, const DataFile& data);
bool loadHistory(const std::string& path, const HistoryDefaults& defaults, HistoryData& out);
bool saveHistory(const std::string& path, const HistoryData& history);

// Copies a default file (e.g. "TirnOrg.KWD") to `target` when `target` is
// missing; never overwrites. True when `target` exists afterwards.
bool copyDefaultIfMissing(const std::string& defaultPath, const std::string& target);

}  // namespace tirn::userdata
