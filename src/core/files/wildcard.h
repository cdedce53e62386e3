// File-name masks with the wildcard rules the stored settings were written for:
// "*" and "?", case ignored, "*.*" for every name and "*." for a bare name.
#pragma once

#include <string>
#include <string_view>

namespace tirn::files {

// Whether `name` (one file name, no folder) matches one mask. Letters match
// without regard to case; a mask ending in ".*" also matches a name without an
// extension ("*.*" matches every name) and a mask ending in "." matches only
// names without one ("*." finds "Memo", not "Memo.txt").
bool wildcardMatches(std::string_view mask, std::string_view name);

// Whether `name` matches any mask of a ";"-separated list (empty masks skipped).
bool wildcardListMatches(std::string_view list, std::string_view name);

// The masks of a ";"-separated list in the blank-separated form of Qt's name
// filters, which compare case and know no "*.*" rule: letters become classes
// ("*.c" gives "*.[cC]"), "*.*" gives "*", "x.*" gives "x x.*" and "x." gives "x".
std::string nameFilterMasks(std::string_view list);

}  // namespace tirn::files
