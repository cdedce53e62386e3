// The edit view's widget: paints the core view's rows, turns keys, mouse and
// wheel into view commands, runs the caret blink, key repeat and click timers.
#pragma once

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QFont>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/commands/command_target.h"
#include "core/view/edit_view.h"
#include "core/view/wheel_and_repeat.h"
#include "gui/frame/main_window.h"

namespace tirn {
struct AppContext;
struct AppSettings;
}

namespace tirn::search {
enum class Continuation;
}

namespace tirn::gui {

class ViewEditing;
class FindController;

class EditWidget : public QAbstractScrollArea, public commands::ViewTarget, public StatusPaneSource {
    Q_OBJECT
public:
    // `settings` gives the editing settings and keeps the insert mode.
    EditWidget(view::EditView& view, AppSettings& settings, QWidget* parent = nullptr);
    ~EditWidget() override;

    view::EditView& view() { return view_; }
    void setTextFont(const QFont& font);
    // The font of `TextFont` (face and height; an installed stand-in for a face
    // that is not installed, the Japanese one under code page 932); an empty
    // face keeps the system's fixed font.
    void applyFontSetting(const AppSettings& settings);
    const QFont& textFont() const { return font_; }
    // After the view's options changed (preferences): scroll bars, the line
    // numbers' and ruler's room and the row height follow, and all is redrawn.
    void applyViewOptions();
    // Brings the caret row to the middle of the window (after opening a file at a
    // remembered caret place). Before the window has its final size the request is
    // kept and carried out again on each resize until the user acts.
    void centreCaretRow();
    // After the view moved or its text changed outside a command: all is repainted.
    void repaintAll();
    // The address commands of the URL popup (UrlOpen, UrlSelect, UrlCopy, UrlCut).
    static bool isUrlCommand(commands::CommandId id);
    bool runUrlCommand(commands::CommandId id);
    bool openAddressAtCaret();
    bool selectAddressAtCaret();
    // Selects the address at the caret and puts it on the clipboard.
    bool copyAddressAtCaret();
    // As copying, then the address is deleted as one undo step.
    bool cutAddressAtCaret();
    // A click on the ruler set the view's auto-format column while a selection
    // was active: the paragraph formatter re-formats the selection when auto
    // formatting applies. Empty until the formatter is built.
    std::function<void(int column)> onAutoSplitColumnSet;
    // The find and replace commands, with the state all windows share.
    void setFindContext(AppContext& context);
    // A drop of text at a window point (the end of a drag, from this view,
    // another or another program): inserted there; a move from an edit view
    // takes the source's selection away (in the same undo step when the source
    // is this view). False, with nothing changed, when refused. A move whose
    // text this document cannot hold whole is done as a copy; `moved` tells
    // whether the text moved.
    bool dropTextAt(const QPoint& pos, const QString& text, bool move, EditWidget* source, bool* moved = nullptr);
    // The editing commands and typing of this view (scripts reach its editor).
    ViewEditing& editing() { return *editing_; }
    // A script hid the caret (SHOWCURSOR): it is not drawn until shown again.
    void setCaretHidden(bool hidden) {
        caretHidden_ = hidden;
        viewport()->update();
    }
    // Runs a view command as the command table would, then repaints what changed.
    bool runViewCommand(commands::CommandId id, bool extendSelection = false);

    // ViewTarget: the command table delivers view commands here.
    bool executeCommand(commands::CommandId id) override;
    // Runs a find or replace handed on from another window ("in all windows").
    void continueSearch(search::Continuation next);
    commands::CommandState commandState(commands::CommandId id) const override;
    bool handles(commands::CommandId id) const override;
    bool hasSelection() const override { return view_.selection().active; }
    void startShiftSelection() override { shiftPending_ = true; }
    void setKeyInProgress(int hostKey, bool autoRepeat) override;
    bool takesNextKeyAsText() const override;

    // StatusPaneSource: the document's character code and the code at the caret.
    QString characterCodeName() const override;
    QString caretCodeText() const override;

    // Caret place, font, surrounding text and selection for the input method.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    // Ends a composition before anything else happens to the view: the input
    // method commits it, or it is dropped.
    void commitPreedit();

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dragLeaveEvent(QDragLeaveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    // What was on screen before a change, to repaint only the rows that differ.
    struct Snapshot {
        view::RowPos top;
        int caretRow = -1;
        int hscroll = 0;
        bool selection = false;
    };
    Snapshot snapshot() const;
    bool dispatchCommand(commands::CommandId id);
    void showChangesInOtherViews();
    void repaintChanges(const Snapshot& before);
    void updateRow(int windowRow);
    void syncScrollBar();
    void repeatTick();
    bool takeKeyRepeat(commands::CommandId id, bool extend);
    EditWidget* otherView() const;
    void dragScrollTick();
    // The slow scroll: one row per tick of the RollTimer interval until the end.
    void startSlowScroll(int direction);
    void slowScrollTick();
    void stopSlowScroll();
    // The glide after each slow-scroll row: the window's pixels move a step at
    // a time until a row height has passed.
    void shiftTick();
    void finishShift();
    int shiftOffset() const { return shiftDirection_ * shiftRemaining_; }
    void openClickedAddress();
    void openAddress(const std::string& address, bool email);
    QPoint caretPopupPoint() const;
    void selectReplacement(const QInputMethodEvent& e);
    void applyScrollBarPolicies();
    // The clipboard history commands, the primary selection and the middle
    // button (edit_widget_clipboard.cpp).
    static bool isHistoryCommand(commands::CommandId id);
    bool runHistoryCommand(commands::CommandId id);
    void offerPrimarySelection();
    void pastePrimarySelection(const QPoint& pos);
    // Dragging selected text (edit_widget_drag.cpp).
    bool acceptsTextDrops() const;
    void startTextDrag();
    void followDrag(const QPoint& pos);

    view::EditView& view_;
    QFont font_;
    QTimer blink_;
    bool caretShown_ = true;
    bool caretHidden_ = false;
    QTimer repeat_;
    view::KeyRepeat keyRepeat_;
    commands::CommandId repeatCommand_ = commands::CommandId::None;
    int systemRepeats_ = 0;      // the system's auto-repeats of the held key (AccCsr off)
    int keyInProgress_ = 0;      // the key whose commands are being dispatched
    bool keyAutoRepeat_ = false;
    bool repeatExtends_ = false;
    QTimer dragScroll_;
    QTimer slowScroll_;
    int slowDirection_ = 0;
    QTimer shiftTimer_;
    int shiftRemaining_ = 0;   // pixels the rows still stand off their places
    int shiftDirection_ = 0;   // 1: the text glides up, -1: down
    int shiftStep_ = 1;
    int dragDirection_ = 0;
    QElapsedTimer sinceFocus_;
    QElapsedTimer sinceDoubleClick_;
    QPoint doubleClickPos_;
    bool syncingScrollBar_ = false;
    bool shiftPending_ = false;
    bool centrePending_ = false;
    bool dragPending_ = false;   // pressed inside the selection: a drag may start
    QPoint dragPressPos_;
    bool dragHandled_ = false;   // a drag from here was dropped into an edit view
    bool textDragging_ = false;  // a drag is over this view
    std::vector<view::VisibleRow> rows_;
    std::unique_ptr<ViewEditing> editing_;  // the editing commands and typing
    std::unique_ptr<FindController> find_;  // find and replace
    AppContext* context_ = nullptr;         // the editor's, once the view is in a window
};

}  // namespace tirn::gui
