// An MDI child showing one document: its view, keywords and close question.
#include "gui/view/document_window.h"

#include <QApplication>
#include <QCloseEvent>

#include <QMdiSubWindow>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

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

DocumentWindow::DocumentWindow(AppContext& context, std::shared_ptr<Document> doc, QWidget* parent)
    : QWidget(parent), context_(context), doc_(std::move(doc)) {
    setAttribute(Qt::WA_DeleteOnClose);
    const int codePage = doc_->settings().ansiCodePage;
    keywords_ = view::keywordsFrom(context.userData.keywords,
                                   view::viewOptionsFrom(context.settings, codePage,
                                                         currentLanguage() == UiLanguage::Japanese).colours,
                                   codePage, doc_->memoryForm());
    splitter_ = new QSplitter(Qt::Vertical, this);
    splitter_->setChildrenCollapsible(false);
    Pane first = makePane();
    view_ = std::move(first.view);
    widget_ = first.widget;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter_);
    setFocusProxy(widget_);
    setWindowTitle(toQ(doc_->title()));
    // Titles carry "*" and "<R>": every window of a document follows its state.
    DocumentEnvironment& env = doc_->environment();
    if (!env.titleChanged) env.titleChanged = refreshWindowTitles;
}

DocumentWindow::Pane DocumentWindow::makePane() {
    const int codePage = doc_->settings().ansiCodePage;
    Pane pane;
    pane.view = std::make_unique<view::EditView>(
        *doc_, view::viewOptionsFrom(context_.settings, codePage, currentLanguage() == UiLanguage::Japanese),
        codePage == 932);
    pane.view->setKeywords(&keywords_);
    pane.widget = new EditWidget(*pane.view, context_.settings, splitter_);
    pane.widget->setFindContext(context_);
    splitter_->addWidget(pane.widget);
    return pane;
}

void DocumentWindow::toggleSplit() {
    if (!split_.widget) {
        split_ = makePane();
        const view::TextPos caret = view_->caret();
        split_.view->goTo(caret.lineNo, caret.offset);
        const int half = std::max(1, splitter_->height() / 2);
        splitter_->setSizes({half, half});
        split_.widget->show();
        split_.widget->setFocus();
        return;
    }
    // The pane with the focus stays; the other one goes.
    if (split_.widget->hasFocus()) {
        std::swap(view_, split_.view);
        std::swap(widget_, split_.widget);
        setFocusProxy(widget_);
    }
    delete split_.widget;   // the widget refers to its view: it goes first
    split_ = {};
    widget_->setFocus();
}

std::vector<DocumentWindow*> DocumentWindow::otherWindowsOfDocument() const {
    std::vector<DocumentWindow*> out;
    for (QWidget* w : QApplication::allWidgets()) {
        auto* window = qobject_cast<DocumentWindow*>(w);
        if (window && window != this && window->doc_ == doc_) out.push_back(window);
    }
    return out;
}

bool DocumentWindow::agreeToClose() {
    // Another window of the document still shows it, or has agreed already: nothing to ask.
    const std::vector<DocumentWindow*> others = otherWindowsOfDocument();
    const bool askedElsewhere =
        std::any_of(others.begin(), others.end(), [](const DocumentWindow* w) { return w->closeAgreed_; });
    closeAgreed_ = closeAgreed_ || askedElsewhere || doc_->askToSaveForClose();
    return closeAgreed_;
}

void DocumentWindow::closeEvent(QCloseEvent* event) {
    // The last window of the document asks about its changes and records it in
    // the file history; closing one of several only takes that view away.
    const std::vector<DocumentWindow*> others = otherWindowsOfDocument();
    const bool last = std::none_of(others.begin(), others.end(), [](const DocumentWindow* w) { return w->isVisible(); });
    if (!last) {
        event->accept();
        return;
    }
    if (!agreeToClose()) {
        event->ignore();
        return;
    }
    const view::TextPos caret = view_->caret();
    doc_->recordClose(int64_t(caret.lineNo), int64_t(caret.offset), view_->autoSplitColumn());
    event->accept();
}

DocumentWindow::~DocumentWindow() {
    // The widgets refer to the views: they go first.
    delete split_.widget;
    delete widget_;
}

}  // namespace tirn::gui
