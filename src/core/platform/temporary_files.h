// The hidden names a save uses beside its target (".NAME.tirn-XXXXXX"), and
// the clean-up of those a killed save left behind.
#pragma once

#include <string>

namespace tirn {

// "/d/note.txt" -> "/d/.note.txt.tirn-XXXXXX" (a template for mkostemp).
std::string temporaryTemplate(const std::string& target);

// Makes a new name of that pattern for the file `existing` refers to: a second
// hard link. The name, or "" with errno set when no link could be made.
std::string linkUnderTemporaryName(const std::string& existing, const std::string& target);

// Removes the files of `target`'s temporary pattern in its folder that no
// running process holds: a save holds a lock on each of its own for as long
// as it needs it. The number removed.
int removeStaleTemporaries(const std::string& target);

// The folder part of a path ("." for a bare name, "/" for the root).
std::string folderOfTarget(const std::string& path);

}  // namespace tirn
