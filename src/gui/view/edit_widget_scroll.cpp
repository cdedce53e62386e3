// The edit widget's slow scroll (SlowRlup, SlowRldn): a row per tick of the
// RollTimer interval, the window gliding a pixel or two at a time between rows.
#include <algorithm>

#include "gui/view/edit_widget.h"

namespace tirn::gui {

namespace {
// Fast slow scrolls glide two pixels a step, slower ones one.
constexpr int kFastIntervalMs = 50;
}  // namespace

void EditWidget::startSlowScroll(int direction) {
    slowDirection_ = direction;
    slowScroll_.start(std::max(10, view_.options().rollTimer));
}

void EditWidget::stopSlowScroll() {
    slowScroll_.stop();
    finishShift();
}

void EditWidget::slowScrollTick() {
    finishShift();   // a glide still running ends where it was going
    const Snapshot before = snapshot();
    const int64_t topBefore = view_.topRowNumber();
    const bool rolled = slowDirection_ > 0 ? !view_.lastRowVisible() && view_.normalRollUp()
                                           : view_.normalRollDown();
    if (!rolled) slowScroll_.stop();
    const int moved = int(view_.topRowNumber() - topBefore);
    const int rowHeight = view_.metrics().rowHeight;
    if ((moved != 1 && moved != -1) || rowHeight < 2) {
        repaintChanges(before);
        return;
    }
    // The text now stands a row further; it is drawn a row back and glides there.
    shiftDirection_ = moved;
    shiftRemaining_ = rowHeight;
    shiftStep_ = slowScroll_.interval() <= kFastIntervalMs ? 2 : 1;
    const int steps = (rowHeight + shiftStep_ - 1) / shiftStep_;
    shiftTimer_.start(std::max(1, slowScroll_.interval() / (steps + 1)));
    shiftTick();
}

void EditWidget::shiftTick() {
    if (shiftRemaining_ <= 0) return finishShift();
    const auto& m = view_.metrics();
    const int n = std::min(shiftStep_, shiftRemaining_);
    shiftRemaining_ -= n;
    // Only the strip the move uncovers is painted again.
    const int textTop = m.rulerRows * m.rowHeight;
    viewport()->scroll(0, -shiftDirection_ * n, QRect(0, textTop, viewport()->width(), viewport()->height() - textTop));
    if (shiftRemaining_ <= 0) finishShift();
}

void EditWidget::finishShift() {
    shiftTimer_.stop();
    const bool wasShifting = shiftRemaining_ > 0 || shiftDirection_ != 0;
    shiftRemaining_ = 0;
    shiftDirection_ = 0;
    if (!wasShifting) return;
    // The rows are drawn afresh in their places, with the caret and the ruler's mark.
    viewport()->update();
    syncScrollBar();
}

}  // namespace tirn::gui
