// The frame's file commands on the active document window: open, save, save
// as, close and their combinations. The document does the saving itself.
#include <QMdiArea>
#include <QMdiSubWindow>

#include "gui/frame/main_window.h"
#include "gui/view/document_window.h"

namespace tirn::gui {

namespace {
DocumentWindow* documentOf(QMdiSubWindow* sub) {
    return sub ? qobject_cast<DocumentWindow*>(sub->widget()) : nullptr;
}
}  // namespace

bool MainWindow::runDocumentCommand(uint16_t id) {
    QMdiSubWindow* sub = mdi_->activeSubWindow();
    DocumentWindow* doc = documentOf(sub);
    switch (id) {
    case 57601:  // OpenFile
        openFileWithDialog(mdi_, this);
        return true;
    case 57603:  // SaveFile
        if (doc) doc->document().save();
        return doc != nullptr;
    case 57604:  // SaveAs
        if (doc) doc->document().saveAs();
        return doc != nullptr;
    case 57602:  // CloseFile
        if (sub) sub->close();
        return sub != nullptr;
    case 58452:  // SaveClose
        if (doc && doc->document().saveForClose()) sub->close();
        return doc != nullptr;
    case 58453:  // AllSave
    case 58454:  // AllSaveQuit
        for (QMdiSubWindow* w : mdi_->subWindowList()) {
            DocumentWindow* d = documentOf(w);
            if (d && d->document().modified() && !d->document().save()) return true;  // keep the window
        }
        if (id == 58454) closeFromCommand();
        return true;
    default:
        return false;
    }
}

}  // namespace tirn::gui
