// The mark list bar: listing, following the caret, picking items, folding by
// level, Delete and its undoing, copying, the document selector and its menu.
#include "gui/outline/mark_list_bar.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "core/commands/command_table.h"
#include "core/document/document.h"
#include "core/outline/outline_text.h"
#include "gui/app/document_windows.h"
#include "gui/app/qt_text.h"
#include "gui/frame/main_window.h"
#include "gui/outline/outline_model.h"
#include "gui/view/document_window.h"
#include "gui/view/edit_widget.h"

namespace tirn::gui {

using commands::CommandId;
using outline::OutlineTree;

namespace {

// String-table numbers for the Bookmarks menu title and items, the bar's title and its two
// buttons, all looked up through qstr.
enum : int {
    kMenuTitle = 97150, kOpenOne = 97151, kCloseOne = 97152, kCopyVisible = 97153, kCopyAll = 97154,
    kCopyLevel = 97155, kDelete = 97156, kBarTitle = 97157, kCloseButton = 97158, kOpenButton = 97159,
};

// The Bookmarks menu, in its order.
struct MenuItem {
    // String-table number of the item's caption.
    int text;
    // Command the item sends through executeCommand.
    CommandId id;
};
// The constructor adds the actions in exactly this order. DeleteItem reaches the default branch of
// executeCommand's second switch, which toggles the current item's mark.
constexpr MenuItem kMenuItems[] = {
    {kOpenOne, CommandId::OpenOne},       {kCloseOne, CommandId::CloseOne}, {kCopyVisible, CommandId::CopyVisible},
    {kCopyAll, CommandId::CopyAll},       {kCopyLevel, CommandId::CopyLevel}, {kDelete, CommandId::DeleteItem},
};

// Input that may have moved a view's caret.
// Input that may move a view's caret. The focus coming back to a view counts
// too: a jump through a dialog (Jump To) moves the caret once the dialog has
// closed, after the key that opened it was followed.
bool movesCaret(QEvent::Type type) {
    // Only widgets inside the document area are followed for these events, as eventFilter checks
    // before calling followSoon.
    return type == QEvent::KeyPress || type == QEvent::MouseButtonRelease || type == QEvent::Wheel ||
           type == QEvent::InputMethod || type == QEvent::FocusIn;
}

// MarkBarWidth and MarkBarHeight are stored in pixels at this resolution. For example, a stored
// 200 is shown as 200 * 144 / 96 = 300 pixels at 144 dpi.
constexpr int kBaseDpi = 96;

}  // namespace

// The model is made over tree_ before setModel, and the selection model exists only after
// setModel, so the currentChanged connection has to come later.
MarkListBar::MarkListBar(MainWindow& window) : QDockWidget(&window), window_(window) {
    setObjectName("MarkListBar");
    setWindowTitle(qstr(kBarTitle));
    auto* body = new QWidget(this);
    auto* closeOne = new QPushButton(qstr(kCloseButton), body);
    auto* openOne = new QPushButton(qstr(kOpenButton), body);
    for (QPushButton* b : {closeOne, openOne}) {
        b->setFocusPolicy(Qt::NoFocus);
        // Each button is just wide enough for four '<' characters plus 16 pixels.
        b->setMaximumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("<<<<")) + 16);
    }
    closeOne->setToolTip(toQ(commands::commandPrompt(CommandId::CloseOne)));
    openOne->setToolTip(toQ(commands::commandPrompt(CommandId::OpenOne)));
    connect(closeOne, &QPushButton::clicked, this, [this] { executeCommand(CommandId::CloseOne); });
    connect(openOne, &QPushButton::clicked, this, [this] { executeCommand(CommandId::OpenOne); });
    selector_ = new QComboBox(body);
    selector_->setObjectName("MarkListDocuments");
    selector_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // activated fires only on a user's choice, and fillSelector also blocks signals, so refilling
    // the list never switches documents.
    connect(selector_, &QComboBox::activated, this, &MarkListBar::chooseDocument);
    levelMarker_ = new QLabel(QStringLiteral("\u25be"), body);
    levelMarker_->setObjectName("MarkListLevel");
    view_ = new QTreeView(body);
    view_->setObjectName("MarkListTree");
    view_->setHeaderHidden(true);
    view_->setUniformRowHeights(true);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    model_ = new OutlineModel(tree_, this);
    view_->setModel(model_);
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { itemPicked(current); });
    // User expansion and collapse are copied into tree_. syncingExpansion_ skips the signals that
    // showExpansion itself causes, so tree state pushed to the view does not feed back into the
    // tree.
    const auto expansion = [this](const QModelIndex& index, bool expanded) {
        const OutlineTree::ItemId id = OutlineModel::idOf(index);
        if (!syncingExpansion_ && id != OutlineTree::kNone) tree_.setExpanded(id, expanded);
    };
    connect(view_, &QTreeView::expanded, this, [expansion](const QModelIndex& i) { expansion(i, true); });
    connect(view_, &QTreeView::collapsed, this, [expansion](const QModelIndex& i) { expansion(i, false); });

    menu_ = new QMenu(qstr(kMenuTitle), this);
    for (const MenuItem& m : kMenuItems) {
        QAction* a = menu_->addAction(qstr(m.text));
        a->setStatusTip(toQ(commands::commandPrompt(m.id)));
        connect(a, &QAction::triggered, this, [this, id = m.id] { executeCommand(id); });
    }
    // The position arrives in viewport coordinates and is mapped to global for exec.
    connect(view_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { menu_->exec(view_->viewport()->mapToGlobal(at)); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(closeOne);
    buttons->addWidget(openOne);
    buttons->addWidget(selector_, 1);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(2);
    layout->addLayout(buttons);
    layout->addWidget(levelMarker_);
    layout->addWidget(view_, 1);
    setWidget(body);

    // Docked on the left but hidden. toggle shows it, and the first showing sizes it.
    window.addDockWidget(Qt::LeftDockWidgetArea, this);
    hide();
    connect(this, &QDockWidget::visibilityChanged, this, &MarkListBar::showBookmarksMenu);
    // A single-shot timer started with 0 runs followCaret once after the pending events, so a
    // burst of keys or clicks costs one follow.
    follow_.setSingleShot(true);
    connect(&follow_, &QTimer::timeout, this, &MarkListBar::followCaret);
    connect(window.mdiArea(), &QMdiArea::subWindowActivated, this, [this] { followSoon(); });
    // handles is passed along so the window routes only these seven ids here.
    window.addCommandHandler([this](CommandId id) { return executeCommand(id); }, &MarkListBar::handles);
    // Answers only MarkList, checked while the bar shows, and declines every other id.
    window.addStateHandler([this](CommandId id, commands::CommandState& st) {
        if (id != CommandId::MarkList) return false;
        st.checked = isVisible();
        return true;
    });
    window.addClosingHandler([this] { keepSettings(); });
    // Returns false when the bar is hidden, so the caller knows the focus did not move.
    window.setMarkListFocus([this] {
        if (!isVisible()) return false;
        view_->setFocus();
        return true;
    });
    // An application-wide filter lets eventFilter see input to any view's widgets. The destructor
    // removes it again.
    qApp->installEventFilter(this);
}

MarkListBar::~MarkListBar() { qApp->removeEventFilter(this); }

// Null when no subwindow is current or its widget is not a DocumentWindow.
DocumentWindow* MarkListBar::activeDocumentWindow() const {
    QMdiSubWindow* sub = window_.mdiArea()->currentSubWindow();
    return sub ? qobject_cast<DocumentWindow*>(sub->widget()) : nullptr;
}

// Hiding hands the focus back to the active editor. Showing rebuilds as needed and selects the
// caret's item.
void MarkListBar::toggle() {
    if (isVisible()) {
        hide();
        if (DocumentWindow* w = activeDocumentWindow(); w && w->editWidget()) w->editWidget()->setFocus();
        return;
    }
    if (!sized_) {
        // MarkBarWidth holds 96-dpi pixels; 0 is half of the main window.
        sized_ = true;
        const int stored = window_.context().settings.MarkBarWidth;
        // Example: a stored 250 at 120 dpi gives 250 * 120 / 96 = 312 pixels after integer
        // division, while a stored 0 gives half the main window's width.
        const int width = stored > 0 ? stored * logicalDpiX() / kBaseDpi : window_.width() / 2;
        show();
        window_.resizeDocks({this}, {width}, Qt::Horizontal);
    }
    show();
    // The listed document's marks are flagged as changed before refreshing, as followCaret also
    // does when the caret's line has no item.
    if (listed_) listed_->document().marksChanged = true;
    refresh();
    followCaret();
}

// The selector is refilled on every visible refresh, but the tree is rebuilt only when the active
// window differs from the listed one, or the tree reports it needs a rebuild.
void MarkListBar::refresh() {
    if (!isVisible()) return;
    fillSelector();
    DocumentWindow* w = activeDocumentWindow();
    if (w == listed_ && w && !tree_.needsRebuild()) return;
    rebuild(w);
}

void MarkListBar::rebuild(DocumentWindow* w) {
    // The destroyed hook moves from the previously listed window to the new one, so only the
    // listed window can reset the tree.
    if (listed_ != w && listed_) disconnect(listed_, &QObject::destroyed, this, nullptr);
    if (listed_ != w && w) {
        // Its lines are gone by the time the window is: the tree lets go without touching them.
        connect(w, &QObject::destroyed, this, [this] {
            model_->beginRebuild();
            tree_.forgetDocument();
            model_->endRebuild();
            listed_ = nullptr;
            followSoon();   // the next active document, once the closing is over
        });
    }
    listed_ = w;
    // The model reset moves the current index, and suppressPick_ keeps that from jumping the
    // caret.
    suppressPick_ = true;
    model_->beginRebuild();
    if (w) {
        Document& doc = w->document();
        // The third argument is true only for documents whose ANSI code page is 932.
        tree_.build(&doc, doc.editing.tabWidth, doc.settings().ansiCodePage == 932);
    } else {
        // With no document window, an empty tree is built with a tab width of 8.
        tree_.build(nullptr, 8, false);
    }
    model_->endRebuild();
    showExpansion();
    suppressPick_ = false;
}

// Pushes each remaining parent item's expanded state from tree_ into the view. The syncing flag
// keeps the view's signals from writing it back.
void MarkListBar::showExpansion() {
    syncingExpansion_ = true;
    for (size_t i = 0; i < tree_.itemCount(); ++i) {
        const auto id = OutlineTree::ItemId(i);
        const OutlineTree::Item& it = tree_.item(id);
        if (!it.removed && !it.children.empty()) view_->setExpanded(model_->indexOf(id), it.expanded);
    }
    syncingExpansion_ = false;
    placeLevelMarker();
}

// Example: with an indentation of 20 pixels and open level 1, the marker sits at 20 * 2 = 40
// pixels.
void MarkListBar::placeLevelMarker() { levelMarker_->setIndent(view_->indentation() * (tree_.openLevel() + 1)); }

void MarkListBar::fillSelector() {
    // Sorted by their entries; each entry keeps its document's window, for
    // untitled documents' names repeat.
    std::vector<std::pair<QString, DocumentWindow*>> entries;
    for (DocumentWindow* w : documentWindowsOf(&window_)) entries.emplace_back(toQ(outline::selectorEntry(w->document())), w);
    // stable_sort keeps the window order among entries that compare equal ignoring case, such as
    // repeated untitled names.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    const QSignalBlocker block(selector_);
    selector_->clear();
    selectorWindows_.clear();
    DocumentWindow* active = activeDocumentWindow();
    for (const auto& [entry, w] : entries) {
        selector_->addItem(entry);
        // selectorWindows_ runs parallel to the combo box's rows, so a row index is also an index
        // into it.
        selectorWindows_.emplace_back(w);
        if (w == active) selector_->setCurrentIndex(selector_->count() - 1);
    }
}

void MarkListBar::chooseDocument(int index) {
    // An index outside the rows, such as -1, is ignored.
    if (index < 0 || size_t(index) >= selectorWindows_.size()) return;
    DocumentWindow* w = selectorWindows_[size_t(index)];
    if (!w) {
        fillSelector();   // it closed meanwhile
        return;
    }
    // Activating the subwindow makes it the active document, and refresh then lists it. The focus
    // returns to the selector so keyboard choosing can go on.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) window_.mdiArea()->setActiveSubWindow(sub);
    refresh();
    selector_->setFocus();
}

void MarkListBar::itemPicked(const QModelIndex& index) {
    if (suppressPick_) return;
    const OutlineTree::ItemId id = OutlineModel::idOf(index);
    DocumentWindow* w = activeDocumentWindow();
    // Only items of the document currently listed and active can move a caret.
    if (id == OutlineTree::kNone || !w || w != listed_) return;
    const int64_t lineNo = tree_.lineNumberOf(id);
    if (lineNo < 0) return;   // the line is gone; the next refresh drops the item
    // The caret goes to column 0 of the item's line.
    w->view().goTo(size_t(lineNo), 0);
    // The line becomes the top row; the focus stays in the list.
    if (EditWidget* edit = w->editWidget()) edit->runViewCommand(CommandId::MakeTop);
}

// Selects and scrolls to an item without moving the document's caret.
void MarkListBar::select(OutlineTree::ItemId id) {
    suppressPick_ = true;
    const QModelIndex index = model_->indexOf(id);
    view_->setCurrentIndex(index);
    view_->scrollTo(index);
    suppressPick_ = false;
}

void MarkListBar::followSoon() {
    // Restarting a running timer only postpones it, and nothing is started while the bar is
    // hidden.
    if (isVisible()) follow_.start(0);
}

// If the caret's line has no item, the marks are flagged as changed and the list refreshed once
// before looking again; a second miss leaves the selection as it is.
void MarkListBar::followCaret() {
    if (!isVisible()) return;
    DocumentWindow* w = activeDocumentWindow();
    if (w != listed_ || tree_.needsRebuild()) refresh();
    if (!w || w != listed_) return;
    const Line* caretLine = w->view().caret().line;
    OutlineTree::ItemId id = tree_.itemForCaret(caretLine);
    if (id == OutlineTree::kNone) {
        w->document().marksChanged = true;
        refresh();
        id = tree_.itemForCaret(caretLine);
        if (id == OutlineTree::kNone) return;
    }
    // Skipped when the item is already current, to avoid needless scrolling.
    if (OutlineModel::idOf(view_->currentIndex()) != id) select(id);
}

void MarkListBar::toggleCurrentItem() {
    if (tree_.needsRebuild()) return;   // the items no longer show the lines
    // toggleMark returns the items whose display changed; an empty result means nothing to update.
    const std::vector<OutlineTree::ItemId> changed = tree_.toggleMark(OutlineModel::idOf(view_->currentIndex()));
    if (changed.empty()) return;
    model_->itemsChanged(changed);
    // The editor's viewport is repainted so the mark change shows in the text too.
    if (DocumentWindow* w = activeDocumentWindow(); w && w->editWidget()) w->editWidget()->viewport()->update();
}

void MarkListBar::leaveTree() {
    // Runs when focus leaves the list. Unmarked leaves are dropped, and nothing more happens if
    // none were.
    if (!tree_.dropUnmarkedLeaves()) return;
    const OutlineTree::ItemId current = OutlineModel::idOf(view_->currentIndex());
    suppressPick_ = true;
    model_->beginRebuild();
    // An empty begin/end pair resets the view onto the trimmed tree, after which the expansion is
    // pushed again and the old current item reselected if it survived.
    model_->endRebuild();
    showExpansion();
    if (current != OutlineTree::kNone && !tree_.item(current).removed) select(current);
    suppressPick_ = false;
}

void MarkListBar::copyText(const std::string& bytes) {
    if (bytes.empty() || !tree_.document()) return;   // nothing listed: the clipboard keeps what it has
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Document& doc = *tree_.document();
    // documentText converts the collected bytes using the document's memory form and ANSI code
    // page.
    QApplication::clipboard()->setText(documentText(doc.memoryForm(), doc.settings().ansiCodePage, bytes));
    QApplication::restoreOverrideCursor();
}

bool MarkListBar::handles(CommandId id) {
    static constexpr CommandId kCommands[] = {CommandId::MarkList,    CommandId::OpenOne, CommandId::CloseOne,
                                              CommandId::CopyVisible, CommandId::CopyAll, CommandId::CopyLevel,
                                              CommandId::DeleteItem};
    return std::find(std::begin(kCommands), std::end(kCommands), id) != std::end(kCommands);
}

// MarkList, OpenOne and CloseOne act even while the bar is hidden. The copies and DeleteItem do
// nothing while it is hidden, yet still report the command as handled.
bool MarkListBar::executeCommand(CommandId id) {
    if (!handles(id)) return false;
    switch (id) {
    case CommandId::MarkList: toggle(); return true;
    case CommandId::OpenOne:
    case CommandId::CloseOne:
        if (id == CommandId::OpenOne) tree_.openOneLevel();
        else tree_.closeOneLevel();
        showExpansion();
        return true;
    default: break;  // the copies and DeleteItem act on the shown list
    }
    if (!isVisible()) return true;
    if (tree_.needsRebuild()) refresh();
    switch (id) {
    case CommandId::CopyVisible: copyText(outline::itemsText(tree_, true)); break;
    case CommandId::CopyAll: copyText(outline::itemsText(tree_, false)); break;
    case CommandId::CopyLevel: {
        // CopyLevel copies the section under the current item, and nothing when no item is
        // current.
        const OutlineTree::ItemId current = OutlineModel::idOf(view_->currentIndex());
        if (current != OutlineTree::kNone) copyText(outline::sectionText(tree_, current));
        break;
    }
    default:
        // DeleteItem moves the focus into the list before toggling the current item's mark.
        view_->setFocus();
        toggleCurrentItem();
        break;
    }
    return true;
}

bool MarkListBar::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == view_) {
        if (type == QEvent::FocusIn) {
            // Entering the list refreshes it, so the items match the active document.
            refresh();
        } else if (type == QEvent::FocusOut) {
            // The Bookmarks popup over the list does not count as leaving it.
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) leaveTree();
        } else if (type == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Delete toggles the current item's mark, and the key is consumed so the view does not
            // also act on it.
            if (key->key() == Qt::Key_Delete) {
                toggleCurrentItem();
                return true;
            }
            // Return or Enter activates the listed document's window and puts the focus in its
            // editor.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                if (listed_) {
                    if (auto* sub = qobject_cast<QMdiSubWindow*>(listed_->parentWidget()))
                        window_.mdiArea()->setActiveSubWindow(sub);
                    if (listed_->editWidget()) listed_->editWidget()->setFocus();
                }
                return true;
            }
            // Shift+Tab leaves the list for the active editor instead of moving within the bar.
            if (key->key() == Qt::Key_Backtab) {
                if (DocumentWindow* w = activeDocumentWindow(); w && w->editWidget()) w->editWidget()->setFocus();
                return true;
            }
        }
        return false;
    }
    // The selector is refilled as it gains focus, so it lists the windows open at that moment.
    if (watched == selector_ && type == QEvent::FocusIn) {
        fillSelector();
        return false;
    }
    // Any caret-moving input to a widget inside the document area schedules a follow. The event
    // itself always continues to its target.
    if (movesCaret(type) && isVisible()) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && window_.mdiArea()->isAncestorOf(widget)) followSoon();
    }
    return false;
}

void MarkListBar::showBookmarksMenu(bool shown) {
    // The Bookmarks menu stands on the menu bar, before the last menu, while the bar shows.
    // The bar is also hidden while the main window is being torn down: then
    // only the menu bar remembered here is asked, never the window.
    if (shown && !menuAction_) {
        menuBar_ = window_.menuBar();
        const QList<QAction*> menus = menuBar_->actions();
        // With an empty menu bar the menu is appended; otherwise it goes before the last menu.
        menuAction_ = menus.isEmpty() ? menuBar_->addMenu(menu_) : menuBar_->insertMenu(menus.last(), menu_);
    } else if (!shown && menuAction_ && !isVisible()) {
        // Removed only when the bar is truly not visible, and through the remembered menu bar,
        // which is checked before use.
        if (menuBar_) menuBar_->removeAction(menuAction_);
        menuAction_ = nullptr;
    }
}

void MarkListBar::keepSettings() {
    AppContext& context = window_.context();
    context.settings.ShowMarkList = isVisible() ? 1 : 0;   // written at exit, not applied at start
    if (!isVisible() || isFloating()) return;
    const Qt::DockWidgetArea area = window_.dockWidgetArea(this);
    const bool side = area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea;
    // Converts the docked size back to 96-dpi pixels, e.g. 300 pixels at 144 dpi is stored as 200.
    // std::max keeps a zero dpi from dividing by zero.
    const int size = (side ? width() : height()) * kBaseDpi / std::max(1, side ? logicalDpiX() : logicalDpiY());
    // Docked on the left or right, the width goes to MarkBarWidth; otherwise the height goes to
    // MarkBarHeight. A floating or hidden bar leaves both untouched.
    context.store.setIntIfChanged("Settings", side ? "MarkBarWidth" : "MarkBarHeight",
                                  side ? context.settings.MarkBarWidth : context.settings.MarkBarHeight, size);
}

}  // namespace tirn::gui
