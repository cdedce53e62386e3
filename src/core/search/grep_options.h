// The option letters of find in files, as scripts, macros, the GrepOption
// setting and tirn-tool give them: I Z W T E R of find, U and P of their own.
#pragma once

#include <string>
#include <string_view>

#include "core/search/line_matcher.h"

namespace tirn::search {

struct GrepOptions {
    MatchOptions match;
    bool regularExpression = false;   // "R"
    bool ignoreMbcs = false;          // "Z" (read as "B" too)
    bool subfolders = false;          // "U"
    bool fullPath = false;            // "P"
    std::string unknown;              // letters that mean nothing here
};

GrepOptions parseGrepOptions(std::string_view letters);

// Whether an expression means the same as the plain string (no character of
// the expression syntax in it), so a literal search finds what it asks for.
bool isPlainExpression(std::string_view pattern);
std::string grepOptionLetters(const GrepOptions& options);

}  // namespace tirn::search
