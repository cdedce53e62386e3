// What documents ask of the editor's window: the status indicator and status
// text, the Save As dialog, the recent-file list and undoable whole-text changes.
#pragma once

#include <string>

#include "core/document/document_environment.h"

namespace tirn::gui {

class MainWindow;

// Fills the hooks of `env` that need the main window (hooks already set stay).
void wireDocumentHooks(DocumentEnvironment& env, MainWindow& window);

// Replaces the whole text of `doc` through an editor, as one undo step (the
// Kanji-code check's conversion), so that Undo brings the old text back.
// False when the document cannot be changed.
bool replaceAllTextUndoably(Document& doc, const std::string& text);

}  // namespace tirn::gui
