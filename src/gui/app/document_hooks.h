// What documents ask of the editor's window: the status indicator and status
// text, and the Save As dialog.
#pragma once

#include "core/document/document_environment.h"

namespace tirn::gui {

class MainWindow;

// Fills the hooks of `env` that need the main window (hooks already set stay).
void wireDocumentHooks(DocumentEnvironment& env, MainWindow& window);

}  // namespace tirn::gui
