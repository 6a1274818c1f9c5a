#include "platform/os/end_signals.h"

#include <windows.h>

namespace molvex {

EndSignals::EndSignals() = default;

EndSignals::~EndSignals() = default;

bool EndSignals::Received() { return received; }

// A null handler stands for the system's own Ctrl-C handling: TRUE turns it
// off for this process, FALSE back on.
void SetInterruptEnabled(bool enabled) { SetConsoleCtrlHandler(nullptr, enabled ? FALSE : TRUE); }

}  // namespace molvex
