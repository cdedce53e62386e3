// The document windows in the main window's MDI area: listing them and adding
// one for a newly opened document.
#pragma once

#include <memory>
#include <vector>

namespace tirn {
class Document;
}

namespace tirn::gui {

class MainWindow;
class DocumentWindow;

// In the MDI area's own order; none without a window. A document shown in
// several windows (NewWindow) is listed once for each.
std::vector<DocumentWindow*> documentWindowsOf(const MainWindow* window);
// One window for each document, in the order the windows were made: the active
// window for its document, else the document's first. What lists documents
// (projects, the workspace, auto-save) lists each once, however many windows show it.
std::vector<DocumentWindow*> oneWindowPerDocument(const MainWindow* window);
// A new window on `doc`, a newly opened document or one already shown elsewhere:
// at the next cascade place, maximised when the Maximized setting says so.
DocumentWindow* addDocumentWindow(MainWindow& window, std::shared_ptr<Document> doc);

}  // namespace tirn::gui
