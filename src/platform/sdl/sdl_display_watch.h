#pragma once

// Waiting for input without asking SDL: under X11 the game sleeps in one
// poll on the display connection and the end-signal descriptor, and SDL's
// event pump (costly: it looks at the display, the input devices and the
// windows each time) runs only when the connection has something for it.
// With any other video driver the watch stays inactive and callers fall
// back to SDL's own waiting.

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
  // SDL has used the connection: otherwise nothing can be held back.
  bool HasInput();

  struct Wake {
    bool display = false;
    bool signal = false;
  };
  // Sleeps up to micros, or until the display has input or (with
  // watchSignals) an end signal is waiting. Call HasInput first: events the
  // X library has already read leave the connection quiet.
  Wake Wait(uint64_t micros, bool watchSignals);

 private:
  using Pending = int (*)(void*);

  void* display = nullptr;
  Pending pending = nullptr;
  int connection = -1;
  int signals = -1;
  bool used = true;
};

}  // namespace molvex
