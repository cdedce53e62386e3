// Outcome codes of file, search and comparison operations, shown by the status
// indicator of the main window and kept for scripts.
#pragma once

namespace tirn {

enum StatusCode : int {
    StatusNone = 0,
    StatusDone = 1,          // file read or saved
    StatusCutLines = 2,      // file read with cut lines (opened read-only); no differences
    StatusRefused = 4,       // too many files, read-only attribute, not found
    StatusNoPathOrReadOnly = 5,
    StatusQuestion = 6,      // a question is about to be asked
    StatusError = 7,         // memory, file access, write failure
};

}  // namespace tirn
