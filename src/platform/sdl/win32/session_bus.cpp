#include "platform/sdl/session_bus.h"

namespace molvex {

// SDL uses no D-Bus on Windows.
void DeclineSessionBusLaunch() {}

}  // namespace molvex
