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
// A new window on `doc`, a newly opened document or one already shown elsewhere.
DocumentWindow* addDocumentWindow(MainWindow& window, std::shared_ptr<Document> doc);

}  // namespace tirn::gui
