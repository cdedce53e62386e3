// Opening a file into a document window: the one way every open goes (menu,
// drop, hand-over, recent list, command line), so each takes the document's
// decisions (code, read-only, file history, caret).
#pragma once

#include <string>

#include "core/app/startup/start_options.h"
#include "core/platform/character_code.h"

namespace tirn::gui {

class MainWindow;
class DocumentWindow;

struct OpenFileRequest {
    bool readOnly = false;                 // asked for (the open dialog's box, /V)
    CodeChoice code = CodeChoice::Default; // the dialog's or /K's code; Default detects
    startup::StartOptions switches;        // the command line's /J, /H, /T when it named the file
};

// Opens `path` (absolute) in a new document window of `window`, or brings the
// window already showing it to the front (moving its caret only for /J).
// Null when the document refused the file; it has said why.
DocumentWindow* openFileInWindow(MainWindow& window, const std::string& path, const OpenFileRequest& request = {});

}  // namespace tirn::gui
