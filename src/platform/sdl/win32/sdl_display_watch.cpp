#include "platform/sdl/sdl_display_watch.h"

#include <SDL_syswm.h>
#include <windows.h>

#include "platform/sdl/sdl_clock.h"

namespace molvex {
namespace {

// Each look at the queue is a trip to the system (under wine, to its
// server): between waits, which see any input at once, the queue is looked
// at no more often than this, so a wait's last moments spun or a burst of
// key polls costs a look or two, and a key waits at most this long.
constexpr uint64_t kLookIntervalMicros = 1000;

}  // namespace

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
  const uint64_t now = RawClockMicros();
  if (now - lastLookMicros < kLookIntervalMicros) return false;
  lastLookMicros = now;
  // The high word counts the messages in the queue, read or not.
  return HIWORD(GetQueueStatus(QS_ALLINPUT)) != 0;
}

DisplayWatch::Wake DisplayWatch::Wait(uint64_t micros, bool, bool mayEndLate) {
  if (!Active()) return {};
  // Whole milliseconds. Cut down, the caller spins what is left, with a look
  // at the queue now and then; a poll's sleep, never spun, sleeps the
  // millisecond out.
  const DWORD ms = static_cast<DWORD>(mayEndLate ? (micros + 999) / 1000 : micros / 1000);
  if (ms == 0) return {HasInput(), false};
  // Returns at once for input already in the queue, seen or not.
  const DWORD woke = MsgWaitForMultipleObjectsEx(0, nullptr, ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  // Ended, the wait has looked at the queue.
  lastLookMicros = RawClockMicros();
  return {woke == WAIT_OBJECT_0, false};
}

}  // namespace molvex
