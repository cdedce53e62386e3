// An MDI child showing one document in an edit widget; it owns the document
// and its view for as long as the window is open.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "core/document/document.h"
#include "core/view/edit_view.h"
#include "core/view/keywords.h"

class QCloseEvent;
class QSplitter;

namespace tirn {
struct AppContext;
}

namespace tirn::gui {

class EditWidget;

class DocumentWindow : public QWidget {
    Q_OBJECT
public:
    // Several windows may show one document (NewWindow); it lives as long as
    // the last of them.
    DocumentWindow(AppContext& context, std::shared_ptr<Document> doc, QWidget* parent = nullptr);
    ~DocumentWindow() override;

    Document& document() { return *doc_; }
    const std::shared_ptr<Document>& sharedDocument() const { return doc_; }
    view::EditView& view() { return *view_; }
    EditWidget* editWidget() const { return widget_; }
    // The second pane of the split window (Split), or null.
    EditWidget* splitWidget() const { return split_.widget; }
    // Split: a second pane on the same document below the first, its caret
    // where the first one's is; again, the pane without the focus goes.
    void toggleSplit();

    // Closing several windows at once asks every question before any window
    // closes: true once this document may close (saved, or its changes
    // dropped), and the window then closes without asking again.
    bool agreeToClose();
    // A cancelled close of several windows: this one asks again next time.
    void withdrawCloseAgreement() { closeAgreed_ = false; }

protected:
    // Unsaved changes are asked about first; a closing document is recorded
    // in the file history with its caret.
    void closeEvent(QCloseEvent* event) override;

private:
    struct Pane {
        std::unique_ptr<view::EditView> view;
        EditWidget* widget = nullptr;
    };
    Pane makePane();
    // The other windows open on this document.
    std::vector<DocumentWindow*> otherWindowsOfDocument() const;

    AppContext& context_;
    std::shared_ptr<Document> doc_;
    view::Keywords keywords_;   // the keyword file's sets in this document's memory form
    std::unique_ptr<view::EditView> view_;
    EditWidget* widget_;
    Pane split_;
    QSplitter* splitter_;
    bool closeAgreed_ = false;
};

}  // namespace tirn::gui
