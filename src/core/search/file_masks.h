// Wildcard masks of find in files, by the rules users know from the file
// dialogs: "*" and "?", "*.*" is every name, "*." a name without an
// extension, and letters match without regard to case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tirn::search {

// The masks of a ";"-separated list, blanks around each removed; "*.*" when none.
std::vector<std::string> splitMasks(std::string_view list);

bool maskMatches(std::string_view mask, std::string_view name);

}  // namespace tirn::search
