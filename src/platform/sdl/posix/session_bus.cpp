/*
 * Checks the environment for signs of a session bus and, finding none, sets a bus address of its
 * own.
 */
#include "platform/sdl/session_bus.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace molvex {

bool SessionBusMayBeThere(const char* address, const char* runtimeDir) {
  // An address that is set but empty counts too, so a user's setting is left alone.
  if (address != nullptr) return true;
  if (runtimeDir == nullptr || runtimeDir[0] == '\0') return false;
  // Whatever is there, the library is left to judge it.
  struct stat info {};
  return lstat((std::string(runtimeDir) + "/bus").c_str(), &info) == 0;
}

void DeclineSessionBusLaunch() {
  if (SessionBusMayBeThere(std::getenv("DBUS_SESSION_BUS_ADDRESS"),
                           std::getenv("XDG_RUNTIME_DIR"))) {
    return;
  }
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
}

}  // namespace molvex
