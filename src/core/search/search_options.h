// The options of one search and the option-letter strings they are saved as
// (FindOption, ReplOption, GrepOption, history entries, script arguments).
#pragma once

#include <string>
#include <string_view>

namespace tirn::search {

struct SearchOptions {
    bool regex = false;        // R: the pattern is a regular expression
    bool fromTop = false;      // G: start at the top of the text
    bool allWindows = false;   // A: continue in the other edit windows
    bool markLines = false;    // M: bookmark each line where a match starts
    bool wholeWord = false;    // W: no letter or digit just before or after a match
    bool lineTop = false;      // T: a match starts at the beginning of a line
    bool lineEnd = false;      // E: a match is followed by a line end
    bool ignoreCase = false;   // I: single-byte letters compare in upper case
    bool ignoreWidth = false;  // Z: double-byte characters compare in their single-byte forms
    bool wrap = false;         // O: continue from the other end of the text
    bool subFolders = false;   // U: find in files goes into sub folders
    bool fullPath = false;     // P: find in files writes full paths
    bool forward = true;       // the direction; never part of a letter string
    bool operator==(const SearchOptions&) const = default;
};

// The letter orders of the saved strings.
inline constexpr std::string_view kFindLetters = "GAMIZWTERO";
inline constexpr std::string_view kGrepLetters = "GAMIZWTERUP";
inline constexpr std::string_view kAllLetters = "GAMIZWTEROUP";

// One letter per option that is on, in the order of `letters`.
std::string formatOptions(const SearchOptions& options, std::string_view letters = kFindLetters);
// Sets each option whose letter (upper case) occurs anywhere in `text`; every
// other option of `letters` is cleared. The direction is kept.
SearchOptions parseOptions(std::string_view text, SearchOptions base = {}, std::string_view letters = kAllLetters);

}  // namespace tirn::search
