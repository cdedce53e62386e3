// The input filter of long searches and replacements.
#include "gui/search/stop_filter.h"

#include <QApplication>
#include <QKeyEvent>

namespace tirn::gui {

StopFilter::StopFilter() {
    resume();
}

StopFilter::~StopFilter() { suspend(); }

void StopFilter::suspend() {
    // The guard pairs each restoreOverrideCursor with one setOverrideCursor; Qt stacks override
    // cursors, so a second call would pop someone else's.
    if (!installed_) return;
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    installed_ = false;
}

void StopFilter::resume() {
    // Installing twice would push a second wait cursor that suspend() never pops.
    if (installed_) return;
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    installed_ = true;
}

bool StopFilter::poll() {
    // Handles pending events for at most 5 ms, through this filter, so paints run while input is
    // swallowed.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return stop_;
}

bool StopFilter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Pause || key == Qt::Key_Cancel) stop_ = true;
        // Every key press is consumed; only these three set the stop flag.
        return true;
    }
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::InputMethod:
    case QEvent::Close:
        return true;
    default:
        // Paint, timer and other events reach their targets.
        return QObject::eventFilter(watched, event);
    }
}

}  // namespace tirn::gui
