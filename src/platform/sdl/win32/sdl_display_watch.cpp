#include "platform/sdl/sdl_display_watch.h"

#include <SDL_syswm.h>
#include <windows.h>

namespace molvex {

// Windows hands a window's input to the thread's message queue, which SDL
// empties at each pump: the watch waits on that queue.
void DisplayWatch::Start(SDL_Window* window, int signalDescriptor) {
  Stop();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS) return;
  display = info.info.win.window;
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
  if (!Active()) return false;
  // The high word counts the messages in the queue, read or not.
  return HIWORD(GetQueueStatus(QS_ALLINPUT)) != 0;
}

DisplayWatch::Wake DisplayWatch::Wait(uint64_t micros, bool) {
  if (!Active()) return {};
  // Whole milliseconds, cut down: the caller spins what is left.
  const DWORD ms = static_cast<DWORD>(micros / 1000);
  const DWORD woke = MsgWaitForMultipleObjectsEx(0, nullptr, ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  return {woke == WAIT_OBJECT_0, false};
}

}  // namespace molvex
