// Where the editor keeps its INI and data files, and what they are called:
// pure decisions over the environment and the program's path, so tests can drive them.
#pragma once

#include <functional>
#include <string>

#include "core/platform/system_locale.h"  // EnvLookup

namespace tirn {

// The data files, each named after the program with a fixed extension.
enum class DataFile { Ini, Keyword, Data, History, Workspace };

// "ini", "kwd", "dat", "hst", "prf".
const char* dataFileExtension(DataFile f);

// The folder of a path, ending with "/" ("./" for a bare name).
std::string folderOfPath(const std::string& path);

// The program's file name without its extension: "/opt/tirn/tirn" gives "tirn".
std::string programBaseName(const std::string& programPath);

// The name of a data file in a folder (which ends with "/"): "<folder>tirn.ini".
std::string dataFilePath(const std::string& dataFolder, const std::string& programPath, DataFile f);

struct DataFolderChoice {
    std::string folder;    // ends with "/"
    bool perUser = false;  // the per-user configuration folder was chosen
};

using FileExists = std::function<bool(const std::string& path)>;

// TIRNHOME when set and not empty; else the program's folder when the INI
// lies beside the program (a portable copy); else $XDG_CONFIG_HOME/tirn, or
// $HOME/.config/tirn; else, with neither set, the program's folder.
DataFolderChoice chooseDataFolder(const EnvLookup& env, const std::string& programPath,
                                  const FileExists& exists);

// Makes a folder and its missing parents (new ones private to the user).
// False, with the reason in *error, when it cannot be made.
bool makeFolders(const std::string& folder, std::string* error = nullptr);

// The full path of the running program (/proc/self/exe); "" when unknown.
std::string runningProgramPath();

// The choice for this process, with the chosen folder made when missing.
// When it cannot be made the program's folder is used, as when there is no
// per-user folder at all.
DataFolderChoice findDataFolder(const std::string& programPath);

}  // namespace tirn
