#pragma once

// SDL asks the D-Bus library for the session bus as its video starts. Where
// the session has none, that library forks and runs dbus-launch to start
// one, some milliseconds before the first picture, and a bus started so
// outlives the game.

namespace molvex {

// True when a session bus may be there for the D-Bus library to find: one
// named by address (DBUS_SESSION_BUS_ADDRESS), or anything at the usual
// place in runtimeDir (XDG_RUNTIME_DIR). Either may be null.
bool SessionBusMayBeThere(const char* address, const char* runtimeDir);

// Where no session bus may be there, names none for the D-Bus library
// (DBUS_SESSION_BUS_ADDRESS "disabled:", an address it refuses at once), so
// that SDL goes on without one, as where dbus-launch is not installed.
// Nothing changes where the session has a bus. On Windows there is nothing
// to do.
void DeclineSessionBusLaunch();

}  // namespace molvex
