// The data file: the five user menus, the 26 launcher buttons, the 16 add-in
// scripts, the 260-entry script library and the 16 favourite folders.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tirn::userdata {

constexpr int kUserMenus = 5;
constexpr int kLauncherButtons = 26;
constexpr int kAddInScripts = 16;
constexpr int kLibraryEntries = 260;   // ten pages of 26
constexpr int kFavouriteFolders = 16;
constexpr size_t kMenuCaptionMax = 80;

// `UserMenuItem`: a caption and the name of a command-table row. The id is
// looked up by the command layer; a name it does not know keeps its text so
// the item survives a round trip and shows disabled.
struct UserMenuItem {
    bool separator = false;
    std::string caption;
    std::string command;
};

struct LauncherEntry {
    std::string commandLine, folder, comment, options;
};

struct AddInScript {
    std::string name;        // written as its base name with ".TNS"
    std::string menuText;
    bool inToolMenu = false;
    bool resident = false;   // set by the caller from the running resident scripts
};

struct LibraryEntry {
    std::string name, comment;
};

struct DataFile {
    std::array<std::vector<UserMenuItem>, kUserMenus> menus;
    std::array<LauncherEntry, kLauncherButtons> launchers;
    std::array<AddInScript, kAddInScripts> scripts;
    std::array<LibraryEntry, kLibraryEntries> library;
    std::array<std::string, kFavouriteFolders> favourites;
    // Number of "#Begin" blocks the file held (menu titles are INI keys read
    // while each one is processed).
    int menusRead = 0;
};

// Reads the file's bytes; a file that ends early leaves the rest empty.
DataFile parseDataFile(std::string_view bytes);
// The file's bytes in the fixed layout. Values holding a TAB or a line end are
// written empty: they would shift every later field.
std::string formatDataFile(const DataFile& data);

}  // namespace tirn::userdata
