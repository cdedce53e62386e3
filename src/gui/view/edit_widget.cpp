// Events of the edit widget, and painting through the row painter.
#include "gui/view/edit_widget.h"

#include <QMdiSubWindow>

#include "gui/view/document_window.h"

#include <QApplication>
#include <algorithm>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>

#include "core/app/settings.h"
#include "gui/app/font_resolver.h"
#include "gui/app/qt_text.h"
#include "gui/view/qt_font_metrics.h"
#include "gui/view/row_painter.h"
#include "gui/editing/view_editing.h"
#include "gui/search/find_controller.h"
#include "gui/search/output_window.h"
#include "gui/script/resident_events.h"
#include "core/script/script_runner.h"

namespace tirn::gui {

using commands::CommandId;

namespace {
// Clicks this soon after the view got the focus only activate it.
constexpr int kClickSuppressMs = 200;
constexpr int kDragScrollMs = 10;
constexpr int kDefaultTextPixels = 14;   // the system fixed font's height without a TextFont
constexpr int kMostCountedRepeats = 100; // as the view's own repeat counts
}  // namespace

EditWidget::EditWidget(view::EditView& view, AppSettings& settings, QWidget* parent)
    : QAbstractScrollArea(parent), view_(view),
      keyRepeat_(view.options().csrBegin, view.options().csrInt) {
    setObjectName("EditWidget");
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(true);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    applyScrollBarPolicies();
    applyFontSetting(settings);
    connect(&blink_, &QTimer::timeout, this, [this] {
        caretShown_ = !caretShown_;
        updateRow(view_.displayCaret().windowRow);
    });
    blink_.setInterval(QApplication::cursorFlashTime() > 0 ? QApplication::cursorFlashTime() / 2 : 500);
    repeat_.setSingleShot(true);
    connect(&repeat_, &QTimer::timeout, this, &EditWidget::repeatTick);
    dragScroll_.setInterval(kDragScrollMs);
    connect(&dragScroll_, &QTimer::timeout, this, &EditWidget::dragScrollTick);
    connect(&slowScroll_, &QTimer::timeout, this, &EditWidget::slowScrollTick);
    connect(&shiftTimer_, &QTimer::timeout, this, &EditWidget::shiftTick);
    sinceFocus_.start();
    editing_ = std::make_unique<ViewEditing>(view_, this, settings);
    editing::EditorHooks& hooks = editing_->editor().hooks();
    hooks.slowScrollMs = [this] { return slowScroll_.isActive() ? slowScroll_.interval() : 0; };
    hooks.setSlowScrollMs = [this](int ms) { slowScroll_.start(ms); };
    hooks.stopSlowScroll = [this] { stopSlowScroll(); };
    editing_->onChanged = [this] {
        viewport()->update();
        syncScrollBar();
    };
}

EditWidget::~EditWidget() = default;

void EditWidget::setFindContext(AppContext& context) {
    context_ = &context;
    find_ = std::make_unique<FindController>(*this, view_, editing_->editor(), context);
    editing_->editor().hooks().findString = [this] { return find_->findStringInForm(); };
    wireEditorToScripts(editing_->editor().hooks(), context);
}

void EditWidget::setTextFont(const QFont& font) {
    font_ = font;
    QtFontMetrics fm(font_);
    view_.setMetrics(view::computeMetrics(fm, view_.options().lineNumber, view_.options().columnGauge,
                                          view_.options().wideLine));
    view_.resize(viewport()->width(), viewport()->height());
    syncScrollBar();
    viewport()->update();
}

void EditWidget::applyFontSetting(const AppSettings& settings) {
    if (settings.TextFont.face.empty()) {
        QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        f.setPixelSize(kDefaultTextPixels);
        setTextFont(f);
        return;
    }
    setTextFont(resolveFont(settings.TextFont, FontRole::Text, view_.document().settings().ansiCodePage));
}

void EditWidget::applyViewOptions() {
    applyScrollBarPolicies();
    setTextFont(font_);   // metrics depend on the line numbers, the ruler and WideLine
}

EditWidget::Snapshot EditWidget::snapshot() const {
    return {view_.topRow(), view_.caretWindowRow(), view_.horizontalScroll(), view_.selection().active};
}

void EditWidget::updateRow(int windowRow) {
    if (windowRow < 0) return;
    const auto& m = view_.metrics();
    viewport()->update(QRect(0, (windowRow + m.rulerRows) * m.rowHeight, viewport()->width(), m.rowHeight));
}

// After a command: when the text did not move and nothing is selected, only the
// caret's old and new rows (and the ruler's caret mark) are repainted.
void EditWidget::repaintChanges(const Snapshot& before) {
    const Snapshot now = snapshot();
    caretShown_ = true;
    if (hasFocus()) blink_.start();
    if (!(now.top == before.top) || now.hscroll != before.hscroll || now.selection || before.selection) {
        viewport()->update();
    } else {
        updateRow(before.caretRow);
        updateRow(now.caretRow);
        if (view_.options().columnGauge)
            viewport()->update(QRect(0, 0, viewport()->width(), view_.metrics().rowHeight));
    }
    syncScrollBar();
    updateMicroFocus();   // the candidate window follows the caret
}

void EditWidget::centreCaretRow() {
    const Snapshot before = snapshot();
    view_.centreCaretRow();
    centrePending_ = true;
    repaintChanges(before);
}

void EditWidget::repaintAll() {
    viewport()->update();
    syncScrollBar();
}

bool EditWidget::runViewCommand(CommandId id, bool extendSelection) {
    centrePending_ = false;
    const Snapshot before = snapshot();
    static constexpr CommandId kSelectionCommands[] = {CommandId::SelectBegin, CommandId::BoxBegin,
                                                       CommandId::SelectEnd, CommandId::SelectAll};
    const bool selectionCommand = std::find(std::begin(kSelectionCommands), std::end(kSelectionCommands), id) !=
                                  std::end(kSelectionCommands);
    if (extendSelection) {
        // A macro starts the selection the way the keys did: SelectBegin, then the movement.
        if (!view_.selection().active && context_)
            context_->keyMacros.recorder().reportStepBefore(CommandId::SelectBegin);
        view_.extendSelectionFromCaret();
    } else if (!selectionCommand && view_.selection().active &&
               view_.selection().kind == view::SelectionKind::Stream) {
        // A plain movement ends a Shift or mouse selection; selections begun by
        // command keep following the caret.
        view_.clearSelection();
    }
    const bool ok = view_.runCommand(id);
    repaintChanges(before);
    return ok;
}

namespace {

// Rolling the other view (the one active before this one), and this one too.
struct PairRoll {
    CommandId id;
    CommandId other;      // sent to the other view
    CommandId self;       // then run here (None: nothing)
    CommandId fallback;   // run here when `self` could not move (None: nothing)
};
constexpr CommandId kNothing = CommandId::None;
constexpr PairRoll kPairRolls[] = {
    {CommandId::AnothRollUp, CommandId::NormalRlUp, kNothing, kNothing},
    {CommandId::AnothRollDown, CommandId::NormalRlDn, kNothing, kNothing},
    {CommandId::BothRollUp, CommandId::NormalRlUp, CommandId::NormalRlUp, kNothing},
    {CommandId::BothRollDown, CommandId::NormalRlDn, CommandId::NormalRlDn, CommandId::CsrUp},
};

}  // namespace

EditWidget* EditWidget::otherView() const {
    auto* frame = qobject_cast<MainWindow*>(window());
    QMdiSubWindow* sub = frame ? frame->previousSubWindow() : nullptr;
    auto* doc = sub ? qobject_cast<DocumentWindow*>(sub->widget()) : nullptr;
    return doc && doc->editWidget() != this ? doc->editWidget() : nullptr;
}

void EditWidget::continueSearch(search::Continuation next) {
    if (!find_) return;
    find_->continueSearch(next);
    viewport()->update();
    syncScrollBar();
}

bool EditWidget::executeCommand(CommandId id) {
    const bool done = dispatchCommand(id);
    if (done) showChangesInOtherViews();
    return done;
}

bool EditWidget::event(QEvent* e) {
    const bool taken = QAbstractScrollArea::event(e);
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::MouseButtonRelease: showChangesInOtherViews(); break;
    default: break;
    }
    return taken;
}

void EditWidget::showChangesInOtherViews() {
    // The other windows and panes of this document show what this one changed.
    for (EditWidget* other : window()->findChildren<EditWidget*>()) {
        if (other == this || &other->view_.document() != &view_.document()) continue;
        other->syncScrollBar();
        other->viewport()->update();
    }
}

bool EditWidget::dispatchCommand(CommandId id) {
    commitPreedit();
    centrePending_ = false;
    for (const PairRoll& r : kPairRolls) {
        if (r.id != id) continue;
        shiftPending_ = false;
        if (EditWidget* other = otherView()) other->runViewCommand(r.other);
        if (r.self != kNothing && !runViewCommand(r.self) && r.fallback != kNothing) runViewCommand(r.fallback);
        return true;
    }
    const bool extend = shiftPending_;
    shiftPending_ = false;
    // SlowRlup and SlowRldn: the text creeps forward or back until a key or a click.
    if (id == CommandId::SlowRlup || id == CommandId::SlowRldn) {
        startSlowScroll(id == CommandId::SlowRlup ? 1 : -1);
        return true;
    }
    stopSlowScroll();
    if (isUrlCommand(id)) return runUrlCommand(id);
    if (find_ && FindController::handles(id)) {
        const bool done = find_->run(id);
        viewport()->update();  // a replacement may have changed every row
        syncScrollBar();
        return done;
    }
    // Jumps that ask for a line or open other windows are the frame's.
    if (id == CommandId::JumpLine || id == CommandId::TagJump || id == CommandId::BackToTag) {
        auto* frame = qobject_cast<MainWindow*>(window());
        return frame && frame->executeCommand(id);
    }
    if (isHistoryCommand(id)) return runHistoryCommand(id);
    if (!view::EditView::isViewCommand(id)) {
        if (!editing_->runCommand(id)) return false;
        viewport()->update();  // text changed: every row may differ
        syncScrollBar();
        return true;
    }
    if (takeKeyRepeat(id, extend)) return true;
    runViewCommand(id, extend);
    // Bookmarks set or cleared on lines anywhere in the window.
    if (id == CommandId::MarkCaption || id == CommandId::MarkOff) viewport()->update();
    return true;
}

bool EditWidget::handles(CommandId id) const {
    // The same order as executeCommand; the jumps it passes on are the frame's to answer.
    const auto rolls = [id](const PairRoll& r) { return r.id == id; };
    return std::any_of(std::begin(kPairRolls), std::end(kPairRolls), rolls) || id == CommandId::SlowRlup ||
           id == CommandId::SlowRldn || isUrlCommand(id) || (find_ && FindController::handles(id)) ||
           isHistoryCommand(id) || ViewEditing::handles(id) || view::EditView::isViewCommand(id);
}

commands::CommandState EditWidget::commandState(CommandId id) const {
    commands::CommandState st = editing_->commandState(id);
    // The selection modes show as checked while they last.
    const view::Selection& sel = view_.selection();
    if (id == CommandId::BoxBegin) st.checked = sel.active && sel.kind == view::SelectionKind::Box;
    if (id == CommandId::SelectBegin) st.checked = sel.active && sel.kind == view::SelectionKind::Begun;
    return st;
}

void EditWidget::applyScrollBarPolicies() {
    setHorizontalScrollBarPolicy(view_.options().hScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(view_.options().vScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void EditWidget::syncScrollBar() {
    syncingScrollBar_ = true;
    QScrollBar* bar = verticalScrollBar();
    const int64_t total = view_.totalRows();
    bar->setRange(0, int(std::min<int64_t>(std::max<int64_t>(0, total - 1), INT32_MAX)));
    bar->setPageStep(view_.visibleRows());
    bar->setValue(int(std::min<int64_t>(view_.topRowNumber(), INT32_MAX)));
    const view::EditView::HorizontalRange h = view_.horizontalRange();
    QScrollBar* hbar = horizontalScrollBar();
    hbar->setRange(0, h.maximum);
    hbar->setPageStep(h.page);
    hbar->setValue(view_.horizontalScroll());
    syncingScrollBar_ = false;
}

void EditWidget::scrollContentsBy(int dx, int dy) {
    if (syncingScrollBar_) return;
    commitPreedit();
    centrePending_ = false;
    if (dy) view_.scrollToRowNumber(verticalScrollBar()->value());
    if (dx) view_.setHorizontalScroll(horizontalScrollBar()->value());
    viewport()->update();
    updateMicroFocus();
}

void EditWidget::paintEvent(QPaintEvent* e) {
    QPainter p(viewport());
    const auto& m = view_.metrics();
    const QRect clip = e->rect();
    const int right = viewport()->width();
    const bool active = hasFocus();
    RowPainter painter(view_, font_, palette());
    // While the slow scroll glides, the rows stand `shift` pixels off their
    // places and the row above or below the window shows in part.
    const int shift = shiftOffset();
    const int above = view_.buildVisibleRows(rows_, shift > 0 ? 1 : 0, shift < 0 ? 1 : 0);
    const view::EditView::DisplayCaret caret = view_.displayCaret();
    const int caretColumn = caret.column;
    if (m.rulerRows && clip.top() < m.rowHeight) painter.drawRuler(p, right, caretColumn, active);
    const int textTop = m.rulerRows * m.rowHeight;
    p.setClipRect(QRect(0, textTop, right, viewport()->height() - textTop), Qt::IntersectClip);
    int y = textTop + shift - above * m.rowHeight;
    // Gliding up, the window's old last row is the last one drawn; the strip
    // the glide uncovers below it stays background until the glide ends.
    if (shift > 0 && rows_.size() > size_t(view_.visibleRows())) rows_.resize(size_t(view_.visibleRows()));
    for (const view::VisibleRow& row : rows_) {
        if (y + m.rowHeight > clip.top() && y < clip.bottom() + 1) {
            painter.drawLeftArea(p, row, y, active);
            painter.drawRow(p, row, y, right);
        }
        y += m.rowHeight;
    }
    // Below the last row: the background.
    if (y < viewport()->height()) {
        p.fillRect(QRect(0, y, m.textLeft(), viewport()->height() - y),
                   backColour(view_.options().colours.lineNumberBack, palette()));
        p.fillRect(QRect(m.textLeft(), y, right - m.textLeft(), viewport()->height() - y),
                   backColour(view_.options().colours.back, palette()));
    }
    // The caret: a bar, or a box the width of the character under it; while
    // composing, the input method's cursor (a bar, unless it hides it).
    const int wr = caret.windowRow;
    const int cx = view_.xForColumn(caretColumn);
    const bool composing = view_.composing();
    const bool caretVisible = !composing || view_.preedit().cursorVisible;
    // A caret scrolled out to the left is not drawn over the line numbers.
    if (active && caretShown_ && !caretHidden_ && caretVisible && wr >= 0 && cx >= m.textLeft()) {
        const int cy = (wr + m.rulerRows) * m.rowHeight + shift;
        const QColor c = textColour(view_.options().colours.text, palette());
        if (view_.options().boxCursor && !composing) {
            p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            p.fillRect(QRect(cx, cy, view_.caretCharColumns() * m.charWidth, m.rowHeight), Qt::white);
        } else {
            p.fillRect(QRect(cx, cy, 2, m.rowHeight), c);
        }
    }
}

void EditWidget::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    view_.resize(viewport()->width(), viewport()->height());
    if (centrePending_) view_.centreCaretRow();
    syncScrollBar();
    viewport()->update();
}

void EditWidget::keyPressEvent(QKeyEvent* e) {
    commitPreedit();
    centrePending_ = false;
    if (slowScroll_.isActive() && !e->text().isEmpty()) {
        // While slow scrolling, "+", "-" and the digits set its speed; other keys stop it.
        if (!editing_->typeKey(*e)) stopSlowScroll();
        return;
    }
    stopSlowScroll();
    // Command keys were dispatched through the key table before reaching here;
    // what is left is text to type.
    if (editing_->typeKey(*e)) {
        viewport()->update();
        syncScrollBar();
        return;
    }
    QAbstractScrollArea::keyPressEvent(e);
}

namespace {

// The movement commands that repeat on the view's own timer while their key is
// held; the repeat count accelerates the roll commands.
constexpr CommandId kRepeatingCommands[] = {
    CommandId::CsrUp,      CommandId::CsrDown,    CommandId::CsrLeft, CommandId::CsrRight,
    CommandId::NormalRlUp, CommandId::NormalRlDn, CommandId::RollUp,  CommandId::RollDown,
    CommandId::SRollUp,    CommandId::SRollDown};

bool repeatsOnViewTimer(CommandId id) {
    return std::find(std::begin(kRepeatingCommands), std::end(kRepeatingCommands), id) !=
           std::end(kRepeatingCommands);
}

}  // namespace

bool EditWidget::takesNextKeyAsText() const { return editing_->controlInputPending(); }

void EditWidget::setKeyInProgress(int hostKey, bool autoRepeat) {
    keyInProgress_ = hostKey;
    keyAutoRepeat_ = autoRepeat;
}

// A movement key from the table: with AccCsr on, starts the view's repeat from
// the key's press and swallows the system's own auto-repeat of that key (the
// timer does it); off, the system's repeats run the command and are counted
// for the scroll acceleration. Returns true when the command must not run now.
bool EditWidget::takeKeyRepeat(CommandId id, bool extend) {
    if (!keyInProgress_) return false;
    if (!repeatsOnViewTimer(id)) {
        repeat_.stop();
        keyRepeat_.release(keyRepeat_.key());
        systemRepeats_ = 0;
        view_.setRepeatCount(0);
        return false;
    }
    if (!view_.options().cursorRepeat) {
        systemRepeats_ = keyAutoRepeat_ ? std::min(systemRepeats_ + 1, kMostCountedRepeats) : 0;
        view_.setRepeatCount(systemRepeats_);
        return false;
    }
    if (keyAutoRepeat_ && keyRepeat_.active()) return true;
    repeatCommand_ = id;
    repeatExtends_ = extend;
    view_.setRepeatCount(0);
    if (const int delay = keyRepeat_.press(keyInProgress_)) repeat_.start(delay);
    return false;
}

void EditWidget::keyReleaseEvent(QKeyEvent* e) {
    if (e->isAutoRepeat()) return;
    if (systemRepeats_ > 0) {
        systemRepeats_ = 0;
        view_.setRepeatCount(0);
    }
    if (keyRepeat_.release(e->key())) {
        repeat_.stop();
        view_.setRepeatCount(0);
    }
}

void EditWidget::repeatTick() {
    if (!keyRepeat_.active()) return;
    repeat_.start(keyRepeat_.tick());
    view_.setRepeatCount(keyRepeat_.count());
    runViewCommand(repeatCommand_, repeatExtends_);
}

void EditWidget::mousePressEvent(QMouseEvent* e) {
    commitPreedit();
    stopSlowScroll();
    centrePending_ = false;
    const QPoint pos = e->position().toPoint();
    if (e->button() == Qt::MiddleButton) {
        pastePrimarySelection(pos);
        return;
    }
    if (e->button() != Qt::LeftButton) return;
    if (sinceFocus_.elapsed() < kClickSuppressMs) return;
    // A plain click inside the selection may start dragging its text.
    if (!(e->modifiers() & Qt::ShiftModifier) && view_.options().dragDrop && view_.pointInSelection(pos.x(), pos.y())) {
        dragPending_ = true;
        dragPressPos_ = pos;
        return;
    }
    const Snapshot before = snapshot();
    const auto& m = view_.metrics();
    // A third click soon after a double click selects the whole line.
    if (sinceDoubleClick_.isValid() && sinceDoubleClick_.elapsed() < QApplication::doubleClickInterval() &&
        (pos - doubleClickPos_).manhattanLength() < QApplication::startDragDistance() * 2) {
        sinceDoubleClick_.invalidate();
        view_.tripleClick(pos.x(), pos.y());
    } else if (m.rulerRows && pos.y() < m.rowHeight) {
        if (pos.x() < m.textLeft() || !view_.rulerClick(pos.x())) return;
        viewport()->update(QRect(0, 0, viewport()->width(), m.rowHeight));
        if (view_.selection().active && onAutoSplitColumnSet) onAutoSplitColumnSet(view_.autoSplitColumn());
        return;
    } else if (pos.x() < m.lineNumberArea) {
        view_.selectLineAt(pos.y());
    } else {
        view_.mousePress(pos.x(), pos.y(), e->modifiers() & Qt::ShiftModifier);
    }
    repaintChanges(before);
}

void EditWidget::mouseMoveEvent(QMouseEvent* e) {
    if (!(e->buttons() & Qt::LeftButton)) return;
    const QPoint pos = e->position().toPoint();
    if (dragPending_) {
        if ((pos - dragPressPos_).manhattanLength() >= QApplication::startDragDistance()) startTextDrag();
        return;
    }
    const auto& m = view_.metrics();
    const int top = m.rulerRows * m.rowHeight;
    dragDirection_ = pos.y() < top ? -1 : pos.y() >= viewport()->height() ? 1 : 0;
    if (dragDirection_ != 0 && !dragScroll_.isActive()) dragScroll_.start();
    if (dragDirection_ == 0) dragScroll_.stop();
    const Snapshot before = snapshot();
    view_.mouseDrag(pos.x(), std::clamp(pos.y(), top, viewport()->height() - 1));
    repaintChanges(before);
}

void EditWidget::dragScrollTick() {
    if (dragDirection_ == 0) {
        dragScroll_.stop();
        return;
    }
    if (textDragging_) {
        // Rolling under a text drag keeps the selection being dragged.
        const Snapshot before = snapshot();
        view_.runCommand(dragDirection_ > 0 ? CommandId::SRollUp : CommandId::SRollDown);
        repaintChanges(before);
        return;
    }
    runViewCommand(dragDirection_ > 0 ? CommandId::SRollUp : CommandId::SRollDown);
}

// With OpenURL on, a double click on an address opens it.
void EditWidget::openClickedAddress() {
    const auto clicked = view_.takeClickedAddress();
    if (clicked.text.empty() || !view_.options().openUrl) return;
    openAddress(clicked.text, clicked.email);
}

void EditWidget::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    dragScroll_.stop();
    const Snapshot before = snapshot();
    if (dragPending_) {
        // A click inside the selection without a drag: the caret goes there.
        dragPending_ = false;
        view_.mousePress(dragPressPos_.x(), dragPressPos_.y(), false);
    }
    view_.mouseRelease();
    repaintChanges(before);
    offerPrimarySelection();
}

void EditWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const QPoint pos = e->position().toPoint();
    if (pos.x() < view_.metrics().lineNumberArea) return;
    if (isInOutputWindow(this)) {
        // In the results of find in files a double click jumps to the result.
        view_.goToPoint(pos.x(), pos.y(), false);
        if (auto* frame = qobject_cast<MainWindow*>(window())) frame->executeCommand(CommandId::TagJump);
        return;
    }
    const Snapshot before = snapshot();
    view_.doubleClick(pos.x(), pos.y());
    sinceDoubleClick_.start();
    doubleClickPos_ = pos;
    repaintChanges(before);
    offerPrimarySelection();
    openClickedAddress();
}

void EditWidget::wheelEvent(QWheelEvent* e) {
    commitPreedit();
    centrePending_ = false;
    const Snapshot before = snapshot();
    view_.wheel(e->angleDelta().y());
    repaintChanges(before);
    e->accept();
}

void EditWidget::focusInEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusInEvent(e);
    // Event 12 when an edit window is entered, not when a script's own
    // message box or a popup hands the focus back (that would never end).
    if (context_ && e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason)
        QTimer::singleShot(0, this, [this] { notifyResidents(*context_, script::kEventFocus); });
    sinceFocus_.start();
    caretShown_ = true;
    blink_.start();
    viewport()->update();
}

void EditWidget::focusOutEvent(QFocusEvent* e) {
    // Qt asks the input method to commit before the focus moves; what is still
    // composing now belongs to no one and is dropped.
    view_.clearPreedit();
    QAbstractScrollArea::focusOutEvent(e);
    blink_.stop();
    repeat_.stop();
    keyRepeat_.release(keyRepeat_.key());
    viewport()->update();
}

}  // namespace tirn::gui
