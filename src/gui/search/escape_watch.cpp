// Dropping input and catching Escape while a long operation runs.
#include "gui/search/escape_watch.h"

#include <QApplication>
#include <QKeyEvent>

#include "gui/app/break_key.h"

namespace tirn::gui {
namespace {
constexpr int kPollMs = 30;
}  // namespace

// Installing the filter on the application object catches input to every window until the
// destructor removes it. The timer starts here, so the first poll waits a full interval.
EscapeWatch::EscapeWatch() {
    qApp->installEventFilter(this);
    sincePoll_.start();
}

EscapeWatch::~EscapeWatch() { qApp->removeEventFilter(this); }

bool EscapeWatch::stopRequested() {
    // Events are pumped at most once per kPollMs (30 ms). For example, a loop calling this every
    // 10 ms pumps on about every third call. Once stop_ is set, nothing is pumped again.
    if (!stop_ && sincePoll_.elapsed() >= kPollMs) {
        sincePoll_.restart();
        QApplication::processEvents();
        if (breakKeyDown()) stop_ = true;
    }
    return stop_;
}

bool EscapeWatch::eventFilter(QObject* watched, QEvent* event) {
    // Every key press is swallowed, Escape and Pause included, so no key reaches the windows.
    // Events not listed here, painting among them, pass to the default.
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Pause) stop_ = true;
        return true;
    }
    case QEvent::KeyRelease: case QEvent::ShortcutOverride: case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick: case QEvent::Wheel:
    case QEvent::InputMethod: case QEvent::Close:
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

}  // namespace tirn::gui
