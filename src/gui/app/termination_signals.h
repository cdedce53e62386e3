// SIGTERM and SIGHUP (logout, a closed terminal) end the editor only after it
// has written the recovery copies of its modified documents.
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace tirn::gui {

// The handler only writes the signal's number into a pipe; the event loop
// reads it, runs `beforeEnd`, and the signal then ends the process as it
// would have (so its exit status still tells what happened).
class TerminationSignals : public QObject {
public:
    TerminationSignals(std::function<void()> beforeEnd, QObject* parent);
    ~TerminationSignals() override;

private:
    void onSignal();

    std::function<void()> beforeEnd_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tirn::gui
