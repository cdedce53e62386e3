// The folder chooser without a window: the entries of its folder list for a
// folder, the 64-slot history shared by every chooser, the favourite-folder
// lines, and changing the process's current folder.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tirn::search {

enum class FolderEntryKind { Root, Ancestor, Current, Subfolder };

struct FolderEntry {
    FolderEntryKind kind;
    std::string name;   // as shown: "/" for the root
    std::string path;   // the folder it enters
    int level = 0;      // indentation steps (4 pixels at 96 dpi each)
};

// The list for an absolute folder: the root, one entry per folder of the path
// (the last is the current one), then its subfolders that are not hidden
// (no name starting with "."), sorted by name without regard to case.
std::vector<FolderEntry> folderEntries(const std::string& folder);

// The process's current folder ("/" ended) and changing it: false, with the
// current folder unchanged, when the folder cannot be entered. A relative
// target is taken from the current folder.
std::string currentFolder();
bool enterFolder(const std::string& target);

// The mount points of real file systems, standing in for drives: "/" first,
// then the others sorted. `mountsText` is the text of /proc/self/mounts.
std::vector<std::string> mountPoints(const std::string& mountsText);

// A folder path with exactly one "/" at its end.
std::string withTrailingSlash(std::string folder);

// The ring of the last 64 folders the choosers went to.
class FolderHistory {
public:
    static constexpr int kSize = 64;
    // Stores `folder` after the position unless it is what the position holds.
    void record(const std::string& folder);
    // The folder one step back (or forward), moving there; none (and no move)
    // when that slot is empty.
    std::optional<std::string> back();
    std::optional<std::string> forward();
    int position() const { return pos_; }

private:
    std::optional<std::string> step(int delta);
    std::array<std::string, kSize> slots_;
    int pos_ = 0;
};

// The favourite folders dialog's list: one line per slot, "0 " .. "f " and the
// folder, then "H  " with the user data folder and "T  " with the backup
// folder. Every folder text starts at the line's fourth character.
constexpr int kFavouriteSlots = 16;
std::vector<std::string> favouriteLines(const std::array<std::string, kFavouriteSlots>& slots,
                                        const std::string& dataFolder, const std::string& backupFolder);
// The folder a list line names (empty for an empty slot).
std::string folderOfFavouriteLine(const std::string& line);
// The slot a line stands for, or -1 for the H and T lines.
int slotOfFavouriteLine(const std::string& line);

}  // namespace tirn::search
