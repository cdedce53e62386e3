// The document windows in the main window's MDI area: listing them and adding
// one for a newly opened document.
#include "gui/frame/document_placement.h"
#include "gui/app/document_windows.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "core/document/document.h"
#include "gui/frame/main_window.h"
#include "gui/view/document_window.h"

namespace tirn::gui {

std::vector<DocumentWindow*> documentWindowsOf(const MainWindow* window) {
    std::vector<DocumentWindow*> out;
    if (!window) return out;
    for (QMdiSubWindow* sub : window->mdiArea()->subWindowList())
        if (auto* w = qobject_cast<DocumentWindow*>(sub->widget())) out.push_back(w);
    return out;
}

DocumentWindow* addDocumentWindow(MainWindow& window, std::shared_ptr<Document> doc) {
    auto* docWindow = new DocumentWindow(window.context(), std::move(doc));
    QMdiSubWindow* sub = window.mdiArea()->addSubWindow(docWindow);
    sub->setWindowTitle(docWindow->windowTitle());
    placeNewDocumentWindow(window.mdiArea(), sub);
    sub->show();
    docWindow->setFocus();
    return docWindow;
}

}  // namespace tirn::gui
