// Option letters to flags and back, through one table.
#include "core/search/search_options.h"

namespace tirn::search {
namespace {

// Pairs an option letter with the flag it names, as a pointer to a member.
struct OptionLetter {
    char letter;
    bool SearchOptions::*flag;
};
constexpr OptionLetter kLetters[] = {
    {'G', &SearchOptions::fromTop},   {'A', &SearchOptions::allWindows}, {'M', &SearchOptions::markLines},
    {'I', &SearchOptions::ignoreCase}, {'Z', &SearchOptions::ignoreWidth}, {'W', &SearchOptions::wholeWord},
    {'T', &SearchOptions::lineTop},   {'E', &SearchOptions::lineEnd},    {'R', &SearchOptions::regex},
    {'O', &SearchOptions::wrap},      {'U', &SearchOptions::subFolders}, {'P', &SearchOptions::fullPath},
};

// Returns nullptr for a letter the table does not have, so forward can never be reached this way.
bool SearchOptions::*flagOf(char letter) {
    for (const OptionLetter& o : kLetters)
        if (o.letter == letter) return o.flag;
    return nullptr;
}

}  // namespace

// Output follows the order of letters; with fromTop and regex on and kFindLetters, the result is
// "GR".
std::string formatOptions(const SearchOptions& options, std::string_view letters) {
    std::string out;
    for (char c : letters)
        if (bool SearchOptions::*flag = flagOf(c); flag && options.*flag) out += c;
    return out;
}

SearchOptions parseOptions(std::string_view text, SearchOptions base, std::string_view letters) {
    // Only the flags named in letters are cleared; the others keep their values from base.
    for (char c : letters)
        if (bool SearchOptions::*flag = flagOf(c)) base.*flag = false;
    for (char c : text) {
        const char upper = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
        // A letter that is not in letters is ignored even when the table knows it, so "u" does
        // nothing with kFindLetters.
        if (letters.find(upper) == std::string_view::npos) continue;
        if (bool SearchOptions::*flag = flagOf(upper)) base.*flag = true;
    }
    return base;
}

}  // namespace tirn::search
