// Process-wide signal dispositions shared by the editor and tirn-tool.
#include "core/platform/process_signals.h"

#include <csignal>

namespace tirn {

void ignoreFileSizeLimitSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace tirn
