// The mark list bar: a dock of the main window showing the active document's
// bookmarked lines as an outline that follows the caret; picking an item moves
// the caret there. Its buttons, Bookmarks menu and document selector live here.
#pragma once

#include <QDockWidget>
#include <QPointer>
#include <QTimer>
#include <vector>

#include "core/commands/command_id.h"
#include "core/outline/outline_tree.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QTreeView;

namespace tirn::gui {

class DocumentWindow;
class MainWindow;
class OutlineModel;

class MarkListBar : public QDockWidget {
    Q_OBJECT
public:
    // Made hidden; takes MarkList and the Bookmarks menu's commands from the window.
    explicit MarkListBar(MainWindow& window);
    ~MarkListBar() override;

    // MarkList: shows the bar (listing the active document afresh) or hides it
    // and gives the focus back to the active edit window.
    void toggle();
    // Lists the active document again when it is another one or its bookmarks
    // changed; the document selector is refilled. Nothing while hidden.
    void refresh();
    // Selects the item for the active view's caret without moving the caret.
    void followCaret();
    // MarkList, OpenOne, CloseOne, CopyVisible, CopyAll, CopyLevel, DeleteItem;
    // false for other ids.
    bool executeCommand(commands::CommandId id);
    static bool handles(commands::CommandId id);

    QTreeView* treeView() const { return view_; }
    QComboBox* documentSelector() const { return selector_; }
    const outline::OutlineTree& outline() const { return tree_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DocumentWindow* activeDocumentWindow() const;
    void rebuild(DocumentWindow* w);
    void fillSelector();
    void chooseDocument(int index);
    void itemPicked(const QModelIndex& index);
    void select(outline::OutlineTree::ItemId id);
    void showExpansion();
    void placeLevelMarker();
    void toggleCurrentItem();
    void leaveTree();
    void copyText(const std::string& bytes);
    void followSoon();
    void showBookmarksMenu(bool shown);
    void keepSettings();

    MainWindow& window_;
    outline::OutlineTree tree_;
    OutlineModel* model_;
    QTreeView* view_;
    QComboBox* selector_;
    QLabel* levelMarker_;
    QMenu* menu_;
    QAction* menuAction_ = nullptr;   // the menu's place on the menu bar while shown
    QPointer<QMenuBar> menuBar_;
    QPointer<DocumentWindow> listed_;
    std::vector<QPointer<DocumentWindow>> selectorWindows_;
    QTimer follow_;                  // after input reaches a view: follow its caret
    bool suppressPick_ = false;      // selection changes made here do not move the caret
    bool syncingExpansion_ = false;
    bool sized_ = false;
};

}  // namespace tirn::gui
