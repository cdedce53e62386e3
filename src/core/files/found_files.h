// The file search of the extended file dialog: files matching a mask in a
// folder and below it, depth first, for the found-files list.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tirn::files {

inline constexpr size_t kMaxFoundFiles = 100;

struct FoundFiles {
    std::vector<std::string> paths;  // full paths, in the order found
    bool stopped = false;            // the stop request ended the search early
    bool full = false;               // the limit of found paths was reached
};

// Searches `folder` (ending with "/") and its subfolders: every file (not a
// folder, not hidden: its name does not begin with ".") whose name matches
// `mask` by the wildcard rules is added; then each subfolder whose name does
// not begin with "." is searched the same way. Subfolders are taken in name
// order so a search is repeatable; a folder reached twice (a symbolic-link
// loop) is searched once. `stopRequested` is asked after each file and each
// folder; true ends the search and keeps what was found. At most `limit` paths.
FoundFiles findFiles(const std::string& folder, const std::string& mask,
                     const std::function<bool()>& stopRequested = {}, size_t limit = kMaxFoundFiles);

}  // namespace tirn::files
