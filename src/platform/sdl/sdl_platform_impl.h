#pragma once

// The state behind SdlPlatform, shared by its two source files: the platform
// calls (sdl_platform.cpp) and the event and wait loop (sdl_event_loop.cpp).

#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/graphics.h"
#include "platform/sdl/key_buffer.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_console.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_display_watch.h"
#include "platform/sdl/sdl_key_mapping.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_signals.h"

namespace molvex {

struct SdlPlatform::Impl {
  static constexpr uint64_t kForever = UINT64_MAX;

  explicit Impl(GraphicsDevice& gfx) : gfx(gfx) {}

  // Throws QuitRequest once the window was closed or an end signal arrived.
  void CheckQuit();
  // Runs SDL's event pump when the display has input for it, or when the
  // last run is a few milliseconds old (input that does not come through the
  // display connection, such as an input method's, waits no longer).
  void PollEvents();
  bool PumpOverdue() const;
  void PumpEvents();
  // Sleeps up to micros or until input arrives; true when the display has
  // input for the pump. Without a display watch SDL waits and handles the
  // events itself, and this returns false.
  bool AwaitInput(uint64_t micros);
  // Handles what is already queued, without asking the display for more.
  void DrainEvents();
  void HandleEvent(const SDL_Event& event);
  void RunPause();
  // Presents at a refresh that has come. A timed delay (mayDefer) lets a
  // present that would overrun it wait for its end, but never a whole frame.
  void RefreshIfDue(bool mayDefer, uint64_t deadline);
  void Present();
  // Handles events and refreshes until done() or until the game clock
  // reaches deadline; sleeps all but the last fraction of a millisecond.
  template <typename Done>
  void Wait(uint64_t deadline, bool mayDefer, Done done);
  void Sleep(uint64_t micros);
  void OpenAudio();
  uint64_t MicrosToRefreshWork() const;

  GraphicsDevice& gfx;
  // First member: the signals are blocked before SDL starts any thread.
  EndSignals endSignals;
  GameClock clock;
  Console console;
  SdlDisplay display;
  DisplayWatch displayWatch;
  SdlAudio audio;
  KeyTranslator translator;
  KeyBuffer keys;
  RefreshSchedule refresh;
  bool videoStarted = false;
  bool audioPending = false;
  bool presentedOnce = false;
  bool flippedSinceRefresh = false;
  bool presentDeferred = false;
  bool quitRequested = false;
  // The display watch woke for an end signal not read yet.
  bool signalWaiting = false;
  // The tone the game believes is sounding (it keeps it through a pause).
  uint16_t toneHz = 0;
  // Everything written on standard error, for ShowFailure.
  std::string errorText;
  uint64_t presentCostMicros = 3000;
  uint64_t lastPumpMicros = 0;
  uint64_t lastSignalCheckMicros = 0;
};

template <typename Done>
void SdlPlatform::Impl::Wait(uint64_t deadline, bool mayDefer, Done done) {
  for (;;) {
    CheckQuit();
    PollEvents();
    RefreshIfDue(mayDefer, deadline);
    if (done()) return;
    const uint64_t now = clock.Micros();
    if (now >= deadline) return;
    uint64_t sleep = deadline - now;
    const uint64_t toRefresh = MicrosToRefreshWork();
    if (toRefresh < sleep) sleep = toRefresh;
    Sleep(sleep);
  }
}

}  // namespace molvex
