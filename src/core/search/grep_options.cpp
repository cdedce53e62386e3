// Option letters of find in files, both ways, from one table.
#include "core/search/grep_options.h"

namespace tirn::search {
namespace {

// Each table entry sets exactly one of the two member pointers: a flag of GrepOptions itself or
// one inside its MatchOptions.
struct Letter {
    char letter;
    bool GrepOptions::*flag;
    bool MatchOptions::*matchFlag;
};

// In the order the option string is written.
const Letter kLetters[] = {
    {'I', nullptr, &MatchOptions::ignoreCase}, {'Z', &GrepOptions::ignoreMbcs, nullptr},
    {'W', nullptr, &MatchOptions::wordOnly},   {'T', nullptr, &MatchOptions::topOfLine},
    {'E', nullptr, &MatchOptions::endOfLine},  {'R', &GrepOptions::regularExpression, nullptr},
    {'U', &GrepOptions::subfolders, nullptr},  {'P', &GrepOptions::fullPath, nullptr},
    // Read only: earlier builds wrote width folding as "B".
    {'B', &GrepOptions::ignoreMbcs, nullptr},
};
// Only the first eight entries, I Z W T E R U P, are written; B is only read.
constexpr size_t kWrittenLetters = 8;

bool& flagOf(GrepOptions& o, const Letter& l) { return l.flag ? o.*l.flag : o.match.*l.matchFlag; }

}  // namespace

// Letters are upper-cased in ASCII, and repeats are harmless. Unknown letters are kept as typed:
// "iRx" sets ignoreCase and regularExpression and leaves "x" in unknown, and "b" sets ignoreMbcs.
GrepOptions parseGrepOptions(std::string_view letters) {
    GrepOptions o;
    for (char c : letters) {
        const char upper = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
        bool known = false;
        for (const Letter& l : kLetters) {
            if (l.letter != upper) continue;
            flagOf(o, l) = true;
            known = true;
        }
        if (!known) o.unknown += c;
    }
    return o;
}

// Any one of these characters makes the pattern an expression: "foo bar" is plain, "a.b" is not.
bool isPlainExpression(std::string_view pattern) {
    return pattern.find_first_of(".*+?[]()|\\^${}#:<>") == std::string_view::npos;
}

// Works on a copy because flagOf needs a non-const object. Letters come out in table order, so
// ignoreCase with regularExpression gives "IR".
std::string grepOptionLetters(const GrepOptions& options) {
    GrepOptions o = options;
    std::string out;
    for (size_t i = 0; i < kWrittenLetters; ++i)
        if (flagOf(o, kLetters[i])) out += kLetters[i].letter;
    return out;
}

}  // namespace tirn::search
