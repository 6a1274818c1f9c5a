/*
 * Blocks SIGTERM and SIGHUP and takes them from a signalfd, so that they arrive as data to poll
 * for.
 */
#include "platform/os/end_signals.h"

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace molvex {
namespace {

sigset_t EndSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  return set;
}

}  // namespace

EndSignals::EndSignals() {
  const sigset_t set = EndSignalSet();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  descriptor = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
}

EndSignals::~EndSignals() {
  if (descriptor >= 0) close(descriptor);
}

bool EndSignals::Received() {
  if (received || descriptor < 0) return received;
  signalfd_siginfo info{};
  // Reads until nothing is left; SFD_NONBLOCK makes the last read fail at once instead of waiting.
  // The answer then stays true for later calls.
  while (read(descriptor, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
    received = true;
  }
  return received;
}

void SetInterruptEnabled(bool enabled) { signal(SIGINT, enabled ? SIG_DFL : SIG_IGN); }

}  // namespace molvex
