#include "platform/sdl/sdl_display_watch.h"

#include <SDL_syswm.h>
#include <dlfcn.h>
#include <poll.h>

#include <ctime>

namespace molvex {

void DisplayWatch::Start(SDL_Window* window, int signalDescriptor) {
  Stop();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  // SDL has the X library loaded already; looking its functions up there
  // spares the program a link to it, which it needs only under X11.
  void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL | RTLD_NOLOAD);
  if (!xlib) return;
  using ConnectionNumber = int (*)(void*);
  auto connectionNumber = reinterpret_cast<ConnectionNumber>(dlsym(xlib, "XConnectionNumber"));
  pending = reinterpret_cast<Pending>(dlsym(xlib, "XPending"));
  // The handle is not closed: SDL holds the library for as long as we use it.
  if (!connectionNumber || !pending) return;
  connection = connectionNumber(info.info.x11.display);
  if (connection < 0) return;
  display = info.info.x11.display;
  signals = signalDescriptor;
}

void DisplayWatch::Stop() {
  display = nullptr;
  pending = nullptr;
  connection = -1;
  signals = -1;
  used = true;
}

bool DisplayWatch::HasInput() {
  if (!Active() || !used) return false;
  used = false;
  return pending(display) > 0;
}

DisplayWatch::Wake DisplayWatch::Wait(uint64_t micros, bool watchSignals, bool) {
  if (!Active()) return {};
  // Events the X library has already read leave the connection quiet; the
  // look also sends what it still holds back, so the server sees all our
  // drawing before the program goes to sleep.
  if (HasInput()) return {true, false};
  pollfd descriptors[2] = {{connection, POLLIN, 0}, {signals, POLLIN, 0}};
  const nfds_t count = watchSignals && signals >= 0 ? 2 : 1;
  const timespec timeout{static_cast<time_t>(micros / 1000000),
                         static_cast<long>(micros % 1000000 * 1000)};
  if (ppoll(descriptors, count, &timeout, nullptr) <= 0) return {};
  // A broken connection counts as input: SDL's pump gets to see it.
  return {descriptors[0].revents != 0, count == 2 && descriptors[1].revents != 0};
}

}  // namespace molvex
