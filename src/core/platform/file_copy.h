// Copying a file's bytes completely or not at all: every byte read is written,
// the copy is synced to the disk and its length checked before it counts.
#pragma once

#include <string>

namespace tirn {

// Copies everything `from` holds, from its start, to `to` from its start, and
// cuts `to` at that length. 0 when the copy is complete and synced, else the
// error number of the step that failed.
int copyContents(int from, int to);

// Copies the file `from` to `to` (with the same permission bits; an existing
// `to` is replaced) through copyContents, under a hidden name first. 0 or the
// error number; a copy that failed is removed, so none is ever left cut short.
int copyFileVerified(const std::string& from, const std::string& to);

}  // namespace tirn
