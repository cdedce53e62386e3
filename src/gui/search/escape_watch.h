// A long operation's watch for Escape: while it lives, input other than
// Escape and Pause/Break is dropped, the windows keep painting, and either key
// asks the operation to stop.
#pragma once

#include <QElapsedTimer>
#include <QObject>

namespace tirn::gui {

class EscapeWatch : public QObject {
    Q_OBJECT
public:
    EscapeWatch();
    ~EscapeWatch() override;
    // Lets pending events run (at most every few milliseconds); true once the
    // user pressed Escape or Pause/Break.
    bool stopRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QElapsedTimer sincePoll_;
    bool stop_ = false;
};

}  // namespace tirn::gui
