// Dragging selected text with the mouse through Qt drag and drop (text/plain):
// within a view, between views and documents, and to and from other programs.
// Ctrl makes it a copy; DragDrop off leaves the mouse to selecting.
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>

#include "gui/app/qt_text.h"
#include "gui/editing/view_editing.h"
#include "gui/view/edit_widget.h"

namespace tirn::gui {

using commands::CommandId;

bool EditWidget::acceptsTextDrops() const { return view_.options().dragDrop && !view_.document().readOnly(); }

void EditWidget::startTextDrag() {
    dragPending_ = false;
    const std::string text = editing_->selectionText();
    if (text.empty()) return;
    auto* mime = new QMimeData;
    mime->setText(toQ(editing::toUtf8Text(text, editing_->heldForm())));
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    dragHandled_ = false;
    const Qt::DropAction done = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    // Dropped into another program as a move: the text leaves this document.
    if (done == Qt::MoveAction && !dragHandled_ && !view_.document().readOnly()) {
        const Snapshot before = snapshot();
        editing_->deleteSelection();
        repaintChanges(before);
        viewport()->update();
    }
}

bool EditWidget::dropTextAt(const QPoint& pos, const QString& text, bool move, EditWidget* source, bool* moved) {
    if (moved) *moved = false;
    if (!acceptsTextDrops() || text.isEmpty()) return false;
    const view::TextPos at = view_.positionAt(pos.x(), pos.y());
    const std::string bytes = fromQ(text);
    const editing::HeldForm utf8{MemoryForm::Utf8, editing_->heldForm().codePage};
    const Snapshot before = snapshot();
    bool done;
    size_t leftOut = 0;
    if (source == this) {
        done = editing_->dropText({at.lineNo, at.offset}, bytes, utf8, move, &leftOut);
    } else if (source && &source->view_.document() == &view_.document()) {
        // Another view of the same text: the source's editor moves its own
        // selection in one step, so no position goes stale between the two halves.
        const Snapshot sourceBefore = source->snapshot();
        done = source->editing_->dropText({at.lineNo, at.offset}, bytes, utf8, move, &leftOut);
        source->repaintChanges(sourceBefore);
        source->viewport()->update();
    } else {
        done = editing_->dropText({at.lineNo, at.offset}, bytes, utf8, false, &leftOut);
        // Characters left out here stay in the source: the move becomes a copy.
        if (done && move && leftOut == 0 && source && !source->view_.document().readOnly()) {
            const Snapshot sourceBefore = source->snapshot();
            source->editing_->deleteSelection();
            source->repaintChanges(sourceBefore);
            source->viewport()->update();
        }
    }
    if (!done) return false;
    if (moved) *moved = move && leftOut == 0;
    if (source) source->dragHandled_ = true;
    repaintChanges(before);
    viewport()->update();
    setFocus();
    if (auto* frame = qobject_cast<MainWindow*>(window())) frame->activateWindow();
    return true;
}

void EditWidget::followDrag(const QPoint& pos) {
    const auto& m = view_.metrics();
    const int top = m.rulerRows * m.rowHeight;
    // Near the top and bottom the text rolls, as while selecting.
    dragDirection_ = pos.y() < top + m.rowHeight ? -1 : pos.y() >= viewport()->height() - m.rowHeight ? 1 : 0;
    if (dragDirection_ != 0 && !dragScroll_.isActive()) dragScroll_.start();
    if (dragDirection_ == 0) dragScroll_.stop();
    // The caret shows the drop point; the selection stays as it is.
    const Snapshot before = snapshot();
    const view::TextPos at = view_.positionAt(pos.x(), std::clamp(pos.y(), top, viewport()->height() - 1));
    view_.goTo(at.lineNo, at.offset);
    repaintChanges(before);
}

void EditWidget::dragEnterEvent(QDragEnterEvent* e) {
    // Files dropped here are the main window's to open.
    if (!acceptsTextDrops() || !e->mimeData()->hasText() || e->mimeData()->hasUrls()) {
        e->ignore();
        return;
    }
    textDragging_ = true;
    e->acceptProposedAction();
    if (!hasFocus()) setFocus();
}

void EditWidget::dragMoveEvent(QDragMoveEvent* e) {
    if (!textDragging_) {
        e->ignore();
        return;
    }
    const QPoint pos = e->position().toPoint();
    followDrag(pos);
    // Inside the selection being dragged nothing would change: refused.
    auto* source = qobject_cast<EditWidget*>(e->source());
    if (source == this && e->proposedAction() == Qt::MoveAction && view_.pointInSelection(pos.x(), pos.y())) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
}

void EditWidget::dragLeaveEvent(QDragLeaveEvent* e) {
    textDragging_ = false;
    dragScroll_.stop();
    dragDirection_ = 0;
    e->accept();
}

void EditWidget::dropEvent(QDropEvent* e) {
    textDragging_ = false;
    dragScroll_.stop();
    dragDirection_ = 0;
    auto* source = qobject_cast<EditWidget*>(e->source());
    const bool move = e->proposedAction() == Qt::MoveAction;
    bool moved = false;
    if (!dropTextAt(e->position().toPoint(), e->mimeData()->text(), move, source, &moved)) {
        e->ignore();
        return;
    }
    // Another program deletes its text only after a move.
    e->setDropAction(moved ? Qt::MoveAction : Qt::CopyAction);
    e->accept();
}

}  // namespace tirn::gui
