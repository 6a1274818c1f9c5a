#include <time.h>

#include "platform/platform.h"
#include "platform/sdl/sdl_platform_impl.h"
#include "platform/sdl/sdl_trace.h"

namespace molvex {
namespace {

constexpr uint64_t kFrameMicros = 1000000 / RefreshSchedule::kPerSecond;
// Longest sleep without a look at the end signals.
constexpr uint64_t kMaxSleepMicros = 100000;
// What nanosleep may overshoot by; that part of a wait is spun.
constexpr uint64_t kSpinMicros = 200;
// The longest SDL's event pump, or a look at the end signals, is left out
// while the display watch sees nothing.
constexpr uint64_t kQuietIntervalMicros = 10000;

// Only the instrumented build's present trace calls it.
[[maybe_unused]] long NonBlankPixels(const GraphicsDevice& gfx) {
  const uint8_t* pixels = gfx.PagePixels(gfx.VisualPage());
  long count = 0;
  for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) count += pixels[i] != 0;
  return count;
}

}  // namespace

void SdlPlatform::Impl::CheckQuit() {
  // The display watch's sleeps wake when a signal is waiting and say so;
  // the descriptor is still read now and then for waits that do not sleep.
  const uint64_t now = RawClockMicros();
  if (signalWaiting || !displayWatch.Active() ||
      now - lastSignalCheckMicros >= kQuietIntervalMicros) {
    signalWaiting = false;
    lastSignalCheckMicros = now;
    if (endSignals.Received()) quitRequested = true;
  }
  if (quitRequested) throw QuitRequest{};
}

void SdlPlatform::Impl::PollEvents() {
  if (!videoStarted) return;
  if (!displayWatch.Active() || displayWatch.HasInput() || PumpOverdue()) PumpEvents();
}

bool SdlPlatform::Impl::PumpOverdue() const {
  return RawClockMicros() - lastPumpMicros >= kQuietIntervalMicros;
}

void SdlPlatform::Impl::PumpEvents() {
  if (!videoStarted) return;
  // One look at the display connection, then the queue drained without
  // looking again. SDL's pump reads the connection until the X library holds
  // no events, so the display watch need not ask it again.
  SDL_PumpEvents();
  DrainEvents();
  lastPumpMicros = RawClockMicros();
}

bool SdlPlatform::Impl::AwaitInput(uint64_t micros) {
  if (displayWatch.Active()) {
    if (displayWatch.HasInput()) return true;
    // CheckQuit reads the end signals often enough for a short sleep.
    const DisplayWatch::Wake wake = displayWatch.Wait(micros, micros >= kQuietIntervalMicros);
    if (wake.signal) signalWaiting = true;
    return wake.display;
  }
  SDL_Event event;
  // SDL counts in whole milliseconds; rounded up, a short wait still sleeps.
  if (SDL_WaitEventTimeout(&event, static_cast<int>((micros + 999) / 1000))) {
    HandleEvent(event);
    DrainEvents();
  }
  lastPumpMicros = RawClockMicros();
  return false;
}

void SdlPlatform::Impl::DrainEvents() {
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    HandleEvent(event);
  }
}

void SdlPlatform::Impl::OpenAudio() {
  if (!audioPending) return;
  audioPending = false;
  audio.Open();
  if constexpr (kTraceEnabled) Trace("audio", RawClockMicros());
}

void SdlPlatform::Impl::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quitRequested = true;
      return;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) quitRequested = true;
      display.Invalidate();
      return;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      display.Invalidate();
      return;
    default:
      break;
  }
  for (const KeyResult& result : translator.Translate(event)) {
    switch (result.action) {
      case KeyAction::Keystroke:
        if constexpr (kTraceEnabled) {
          Trace("key", RawClockMicros(), result.keystroke.bytes[result.keystroke.length - 1]);
        }
        keys.Push(result.keystroke);
        break;
      case KeyAction::ToggleFullscreen:
        display.ToggleFullscreen();
        displayWatch.MarkUsed();
        break;
      case KeyAction::Pause:
        RunPause();
        break;
    }
  }
}

// The PC's Pause: everything stops, the clock too, until the next keystroke,
// which is swallowed. The window still redraws and can still be closed.
void SdlPlatform::Impl::RunPause() {
  clock.Freeze();
  if (toneHz != 0) audio.SetTone(RawClockMicros(), 0);
  bool paused = true;
  while (paused && !quitRequested) {
    if (endSignals.Received()) quitRequested = true;
    if (display.NeedsPresent(gfx)) Present();
    SDL_Event event;
    if (!SDL_WaitEventTimeout(&event, static_cast<int>(kMaxSleepMicros / 1000))) continue;
    if (event.type == SDL_QUIT ||
        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
      quitRequested = true;
    } else if (event.type == SDL_WINDOWEVENT) {
      display.Invalidate();
    }
    for (const KeyResult& result : translator.Translate(event)) {
      if (result.action == KeyAction::ToggleFullscreen) {
        display.ToggleFullscreen();
      } else {
        paused = false;
      }
    }
  }
  displayWatch.MarkUsed();
  if (toneHz != 0) audio.SetTone(RawClockMicros(), toneHz);
  clock.Thaw();
}

void SdlPlatform::Impl::RefreshIfDue(bool mayDefer, uint64_t deadline) {
  presentDeferred = false;
  const uint64_t raw = RawClockMicros();
  if (!refresh.Due(raw)) return;
  if (display.NeedsPresent(gfx)) {
    const bool overruns = clock.Micros() + presentCostMicros > deadline;
    const bool frameLate = raw >= refresh.Next() + kFrameMicros;
    if (mayDefer && overruns && !frameLate) {
      presentDeferred = true;
      return;
    }
    Present();
  }
  refresh.Pass(RawClockMicros());
  flippedSinceRefresh = false;
}

void SdlPlatform::Impl::Present() {
  const uint64_t start = RawClockMicros();
  display.Present(gfx);
  displayWatch.MarkUsed();
  const uint64_t end = RawClockMicros();
  // A slow average: one stall must not make every short delay skip presents.
  presentCostMicros = (presentCostMicros * 7 + (end - start)) / 8;
  presentedOnce = true;
  if constexpr (kTraceEnabled) {
    Trace("present", end, NonBlankPixels(gfx), static_cast<long>(end - start));
  }
}

uint64_t SdlPlatform::Impl::MicrosToRefreshWork() const {
  // A deferred present waits for the end of the delay that deferred it.
  if (presentDeferred) return kMaxSleepMicros;
  if (!flippedSinceRefresh && !display.NeedsPresent(gfx)) return kMaxSleepMicros;
  const uint64_t raw = RawClockMicros();
  const uint64_t next = refresh.Next();
  return next > raw ? next - raw : 0;
}

void SdlPlatform::Impl::Sleep(uint64_t micros) {
  if (micros > kMaxSleepMicros) micros = kMaxSleepMicros;
  // The first long idle wait after the first picture: the time to open the
  // audio device unnoticed.
  if (audioPending && presentedOnce && micros >= kMaxSleepMicros) OpenAudio();
  if (displayWatch.Active() && micros > kSpinMicros) {
    // Wakes at once on input.
    if (AwaitInput(micros - kSpinMicros)) PumpEvents();
    return;
  }
  if (micros >= 2000 && videoStarted) {
    // Wakes at once on input; leaves the last millisecond to the finer sleep.
    AwaitInput((micros - 1000) / 1000 * 1000);
    return;
  }
  if (micros > kSpinMicros) {
    const uint64_t nanos = (micros - kSpinMicros) * 1000;
    const timespec request{static_cast<time_t>(nanos / 1000000000),
                           static_cast<long>(nanos % 1000000000)};
    nanosleep(&request, nullptr);
  }
}

}  // namespace molvex
