// Self-pipe for SIGTERM/SIGHUP: recovery copies first, then the default end.
#include "gui/app/termination_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

namespace tirn::gui {

namespace {

// The pipe is shared by every instance in the process: the handler writes to index 1 and the
// notifier reads index 0. Both stay -1 until a constructor opens it.
int pipeFds[2] = {-1, -1};
constexpr int kSignals[] = {SIGTERM, SIGHUP};

// Does only async-signal-safe work: a one-byte write. It restores errno so the interrupted code
// still sees its own value. With O_NONBLOCK, a full pipe drops the byte instead of blocking inside
// the handler.
extern "C" void onTerminationSignal(int sig) {
    const unsigned char n = static_cast<unsigned char>(sig);
    const int saved = errno;
    (void)!::write(pipeFds[1], &n, 1);
    errno = saved;
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void()> beforeEnd, QObject* parent)
    : QObject(parent), beforeEnd_(std::move(beforeEnd)) {
    // Opens the pipe once per process and later instances reuse it. If pipe2 fails, no notifier or
    // handler is installed, so the signals keep their default action.
    if (pipeFds[0] < 0 && ::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    notifier_ = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { onSignal(); });
    struct sigaction sa = {};
    sa.sa_handler = onTerminationSignal;
    sigemptyset(&sa.sa_mask);
    // SA_RESTART makes system calls interrupted by the signal resume instead of failing with
    // EINTR.
    sa.sa_flags = SA_RESTART;
    for (int sig : kSignals) ::sigaction(sig, &sa, nullptr);
}

TerminationSignals::~TerminationSignals() {
    for (int sig : kSignals) std::signal(sig, SIG_DFL);
}

void TerminationSignals::onSignal() {
    unsigned char n = 0;
    // One byte carries one signal number. With nothing to read, the non-blocking read fails and
    // nothing happens.
    if (::read(pipeFds[0], &n, 1) != 1) return;
    if (beforeEnd_) beforeEnd_();
    // Resetting to the default before raising means the raised signal ends the process instead of
    // coming back to this handler.
    std::signal(n, SIG_DFL);
    ::raise(n);
}

}  // namespace tirn::gui
