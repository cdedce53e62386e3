#include "gui/app/document_hooks.h"

#include <QFileDialog>
#include <QPointer>
#include <QStatusBar>

#include "core/document/character_code.h"
#include "core/document/document.h"
#include "gui/app/qt_text.h"
#include "gui/frame/main_window.h"

namespace tirn::gui {

void wireDocumentHooks(DocumentEnvironment& env, MainWindow& window) {
    QPointer<MainWindow> frame(&window);
    if (!env.showStatus)
        env.showStatus = [frame](int code) {
            if (frame) frame->showStatusCode(code);
        };
    if (!env.showStatusText)
        env.showStatusText = [frame](const std::string& text) {
            if (frame) frame->statusBar()->showMessage(toQ(text));
        };
    if (!env.askSaveAs) {
        // A plain file dialog: the code and the byte-order mark stay as the document has them.
        // (Qt's own dialog: the desktop's may answer "cancelled" at once without a portal.)
        env.askSaveAs = [frame](CVezDoc& doc, const std::string& suggested)
            -> std::optional<DocumentEnvironment::SaveAsAnswer> {
            const QString path = QFileDialog::getSaveFileName(frame, QString(), toQ(suggested), QString(),
                                                              nullptr, QFileDialog::DontUseNativeDialog);
            if (path.isEmpty()) return std::nullopt;
            return DocumentEnvironment::SaveAsAnswer{fromQ(path), ChoiceDefault, doc.writeBom};
        };
    }
}

}  // namespace tirn::gui
