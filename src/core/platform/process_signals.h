// Signals the editor's processes set up at start: a file-size limit must fail
// a write (EFBIG), not end the process with every unsaved document in it.
#pragma once

namespace tirn {

// Ignores SIGXFSZ, so that a write past `ulimit -f` fails with EFBIG and is
// reported like any other failed save.
void ignoreFileSizeLimitSignal();

}  // namespace tirn
