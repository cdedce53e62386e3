// Folder settings as users type them: "~" for the home folder, and the
// closing "/" that joining a file name to the folder relies on.
#pragma once

#include <string>

namespace tirn {

// "~" and "~/rest" become `home` and `home` + "/rest" (when `home` is known);
// "~name" and every other text are kept as typed, relative folders included
// (they are taken under each document's own folder). A folder that is not
// empty ends with "/".
std::string expandFolderSetting(const std::string& folder, const char* home);

}  // namespace tirn
