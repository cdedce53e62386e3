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

// In the MDI area's own order; none without a window.
std::vector<DocumentWindow*> documentWindowsOf(const MainWindow* window);
DocumentWindow* addDocumentWindow(MainWindow& window, std::unique_ptr<Document> doc);

}  // namespace tirn::gui
