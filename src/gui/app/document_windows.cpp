// The document windows in the main window's MDI area: listing them and adding
// one for a newly opened document.
#include "gui/frame/document_placement.h"
#include "gui/app/document_windows.h"

#include <algorithm>

#include <QMdiArea>
#include <QMdiSubWindow>

#include "core/document/document.h"
#include "core/frame/app_context.h"
#include "core/frame/frame_settings.h"
#include "gui/frame/main_window.h"
#include "gui/view/document_window.h"

namespace tirn::gui {

// Keeps the sub-windows whose widget is a DocumentWindow and skips any other sub-window, so a
// document shown twice appears twice.
std::vector<DocumentWindow*> documentWindowsOf(const MainWindow* window) {
    std::vector<DocumentWindow*> out;
    if (!window) return out;
    for (QMdiSubWindow* sub : window->mdiArea()->subWindowList())
        if (auto* w = qobject_cast<DocumentWindow*>(sub->widget())) out.push_back(w);
    return out;
}

// Documents are told apart by address. Walking in creation order, the first window seen for a
// document is kept, and it is swapped for a later one only when that later one is the active
// sub-window. With A1, B, A2 made in that order and A2 active, the result is A2, B: A2 takes A1's
// place.
std::vector<DocumentWindow*> oneWindowPerDocument(const MainWindow* window) {
    std::vector<DocumentWindow*> out;
    if (!window) return out;
    const QMdiSubWindow* active = window->mdiArea()->activeSubWindow();
    for (QMdiSubWindow* sub : window->mdiArea()->subWindowList(QMdiArea::CreationOrder)) {
        auto* w = qobject_cast<DocumentWindow*>(sub->widget());
        if (!w) continue;
        auto same = std::find_if(out.begin(), out.end(),
                                 [w](DocumentWindow* o) { return &o->document() == &w->document(); });
        if (same == out.end()) out.push_back(w);
        else if (sub == active) *same = w;
    }
    return out;
}

// The new DocumentWindow becomes the widget of the sub-window that addSubWindow creates. Its title
// is copied to the sub-window, and the sub-window is placed before either show call.
DocumentWindow* addDocumentWindow(MainWindow& window, std::shared_ptr<Document> doc) {
    auto* docWindow = new DocumentWindow(window.context(), std::move(doc));
    QMdiSubWindow* sub = window.mdiArea()->addSubWindow(docWindow);
    sub->setWindowTitle(docWindow->windowTitle());
    placeNewDocumentWindow(window.mdiArea(), sub);
    // Maximized: every new window opens maximised; its normal place is the cascade's.
    if (frame::frameSettingsFrom(window.context().settings).maximizeDocuments) sub->showMaximized();
    else sub->show();
    // Focus goes to the document window itself, not to the sub-window frame, so keyboard input
    // reaches the new document.
    docWindow->setFocus();
    return docWindow;
}

}  // namespace tirn::gui
