#pragma once

// Waiting for input without asking SDL: under X11 the game sleeps in one
// poll on the display connection and the end-signal descriptor, and SDL's
// event pump (costly: it looks at the display, the input devices and the
// windows each time) runs only when the connection has something for it.
// Under Windows it sleeps on the thread's message queue instead. With any
// other video driver the watch stays inactive and callers fall back to
// SDL's own waiting.

#include <SDL.h>

#include <cstdint>

namespace molvex {

class DisplayWatch {
 public:
  // Looks the display connection up through the window; inactive unless the
  // window is on X11 and the X library can be reached.
  void Start(SDL_Window* window, int signalDescriptor);
  void Stop();
  bool Active() const { return display != nullptr; }

  // SDL has talked to the display (pumped events, drawn): the X library may
  // hold events it has read or requests it has not sent.
  void MarkUsed() { used = true; }
  // True when events from the display are waiting, read or not yet read.
  // Sends what the X library still holds back, so the server sees all our
  // drawing before the program goes to sleep. Asks the X library only after
  // SDL has used the connection: otherwise nothing can be held back. Under
  // Windows, where each look is a call into the system, it looks at the
  // message queue at most once a millisecond between waits.
  bool HasInput();

  struct Wake {
    bool display = false;
    bool signal = false;
  };
  // Sleeps up to micros, or until the display has input (already waiting
  // too) or (with watchSignals) an end signal is waiting. A system that
  // sleeps in coarser steps cuts the sleep down to them, and the caller
  // spins what is left; with mayEndLate (a poll's sleep) it rounds up
  // instead, and the sleep may end up to a step late.
  Wake Wait(uint64_t micros, bool watchSignals, bool mayEndLate);

 private:
  using Pending = int (*)(void*);

  void* display = nullptr;
  Pending pending = nullptr;
  int connection = -1;
  int signals = -1;
  bool used = true;
  // When the message queue was last seen (Windows).
  [[maybe_unused]] uint64_t lastLookMicros = 0;
};

}  // namespace molvex
