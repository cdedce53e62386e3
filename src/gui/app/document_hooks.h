// What documents ask of the editor: the status indicator and text, the Save As
// dialog, the recent-file lists, the file history and undoable whole-text changes.
#pragma once

#include <functional>
#include <string>

#include "core/document/document_environment.h"

namespace tirn {
struct AppSettings;
}
namespace tirn::userdata {
class FileHistory;
}

namespace tirn::gui {

class MainWindow;

// Fills the hooks of `env` that need the main window (hooks already set stay).
void wireDocumentHooks(DocumentEnvironment& env, MainWindow& window, const AppSettings& settings);

// What decides how a closing document is remembered in the file history.
struct HistoryContext {
    bool projectOpen = false;
    bool savingWork = false;   // Save Work & Exit is closing it
};

// Looks documents up in and records them into the user's file history;
// `context` is asked as each document closes.
void wireDocumentHistory(DocumentEnvironment& env, userdata::FileHistory& files, std::function<HistoryContext()> context);

// Replaces the whole text of `doc` through an editor, as one undo step (the
// Kanji-code check's conversion), so that Undo brings the old text back.
// False when the document cannot be changed.
bool replaceAllTextUndoably(Document& doc, const std::string& text, const AppSettings& settings);

}  // namespace tirn::gui
