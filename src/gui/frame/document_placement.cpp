// Document windows placed by the core's cascade rules, one title bar per step.
#include "gui/frame/document_placement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <algorithm>

#include "core/frame/window_cascade.h"

namespace tirn::gui {

namespace {

// Cascade step is the style's title-bar height, or 24 when the style reports none.
int titleBarStep(const QMdiArea* area) {
    const int h = area->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, area);
    return h > 0 ? h : 24;
}

QRect toQ(const frame::WindowRect& r) { return QRect(r.x, r.y, r.width, r.height); }

// A viewport no bigger than 100 by 80 is taken as not yet sized.
bool areaLaidOut(const QMdiArea* area) {
    const QSize s = area->viewport()->size();
    return s.width() > 100 && s.height() > 80;
}

}  // namespace

void placeNewDocumentWindow(QMdiArea* area, QMdiSubWindow* sub) {
    if (!areaLaidOut(area)) {
        sub->resize(720, 480);   // until the area has a size of its own
        return;
    }
    const QSize s = area->viewport()->size();
    // The new window is already in the list, so it is not counted among the others.
    const int others = int(area->subWindowList().size()) - 1;
    sub->setGeometry(toQ(frame::newWindowRect(s.width(), s.height(), others, titleBarStep(area))));
}

void cascadeDocumentWindows(QMdiArea* area) {
    // Stacking order runs from bottom to top, and raising each window in turn keeps that order
    // with the last one on top.
    QList<QMdiSubWindow*> subs = area->subWindowList(QMdiArea::StackingOrder);
    const QSize s = area->viewport()->size();
    const auto rects = frame::cascadeRects(s.width(), s.height(), int(subs.size()), titleBarStep(area));
    for (int i = 0; i < subs.size(); ++i) {
        // Restored first, so maximised or minimised windows accept the cascade geometry.
        subs[i]->showNormal();
        subs[i]->setGeometry(toQ(rects[size_t(i)]));
        subs[i]->raise();
    }
}

void keepDocumentWindowsInside(QMdiArea* area) {
    if (!areaLaidOut(area)) return;
    const QRect inside(QPoint(0, 0), area->viewport()->size());
    for (QMdiSubWindow* sub : area->subWindowList()) {
        // Maximised and minimised windows, and windows wholly inside, are left alone.
        if (sub->isMaximized() || sub->isMinimized() || inside.contains(sub->geometry())) continue;
        QRect g = sub->geometry();
        // Shrinking first keeps the clamp's upper bound at zero or more. For example, width 900 in
        // an 800-wide area at left -50 becomes width 800 and left 0.
        g.setSize(g.size().boundedTo(inside.size()));
        g.moveLeft(std::clamp(g.left(), 0, inside.width() - g.width()));
        g.moveTop(std::clamp(g.top(), 0, inside.height() - g.height()));
        sub->setGeometry(g);
    }
}

}  // namespace tirn::gui
