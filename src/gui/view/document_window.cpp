// An MDI child showing one document: its view, keywords and close question.
#include "gui/view/document_window.h"

#include <QApplication>
#include <QCloseEvent>

#include <QMdiSubWindow>
#include <QVBoxLayout>

#include "core/app/settings.h"
#include "core/app/string_table.h"
#include "core/app/userdata/user_data.h"
#include "core/view/keyword_tables.h"
#include "core/view/view_settings.h"
#include "gui/app/qt_text.h"
#include "gui/view/edit_widget.h"

namespace tirn::gui {
namespace {

void refreshWindowTitles(Document& doc) {
    const QString title = toQ(doc.title());
    for (QWidget* w : QApplication::allWidgets()) {
        auto* window = qobject_cast<DocumentWindow*>(w);
        if (!window || &window->document() != &doc) continue;
        window->setWindowTitle(title);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) sub->setWindowTitle(title);
    }
}

}  // namespace

DocumentWindow::DocumentWindow(AppContext& context, std::unique_ptr<Document> doc, QWidget* parent)
    : QWidget(parent), doc_(std::move(doc)) {
    setAttribute(Qt::WA_DeleteOnClose);
    const int codePage = doc_->settings().ansiCodePage;
    view_ = std::make_unique<view::EditView>(
        *doc_, view::viewOptionsFrom(context.settings, codePage, currentLanguage() == UiLanguage::Japanese),
        codePage == 932);
    keywords_ = view::keywordsFrom(context.userData.keywords, view_->options().colours, codePage,
                                   doc_->memoryForm());
    view_->setKeywords(&keywords_);
    widget_ = new EditWidget(*view_, context.settings, this);
    widget_->setFindContext(context);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(widget_);
    setFocusProxy(widget_);
    setWindowTitle(toQ(doc_->title()));
    // Titles carry "*" and "<R>": every window of a document follows its state.
    DocumentEnvironment& env = doc_->environment();
    if (!env.titleChanged) env.titleChanged = refreshWindowTitles;
}

bool DocumentWindow::agreeToClose() {
    closeAgreed_ = closeAgreed_ || doc_->askToSaveForClose();
    return closeAgreed_;
}

void DocumentWindow::closeEvent(QCloseEvent* event) {
    if (!agreeToClose()) {
        event->ignore();
        return;
    }
    const view::TextPos caret = view_->caret();
    doc_->recordClose(int64_t(caret.lineNo), int64_t(caret.offset), view_->autoSplitColumn());
    event->accept();
}

DocumentWindow::~DocumentWindow() {
    // The widget refers to the view: it goes first.
    delete widget_;
}

}  // namespace tirn::gui
