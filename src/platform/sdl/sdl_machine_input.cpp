#include <algorithm>

#include "platform/os/sleep.h"
#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_machine.h"
#include "platform/sdl/sdl_trace.h"

namespace molvex {
namespace {

// Longest sleep without a look at the end signals.
constexpr uint64_t kMaxSleepMicros = 100000;
// What a wait on the display may overshoot by; that part of a wait is spun.
constexpr uint64_t kSpinMicros = 200;
// The longest SDL's event pump, or a look at the end signals, is left out
// while the display watch sees nothing.
constexpr uint64_t kQuietIntervalMicros = 10000;

}  // namespace

void SdlMachine::PollInput(InputSink& sink) {
  CheckSignals(sink);
  if (!videoStarted) return;
  if (!displayWatch.Active() || inputWaiting || PumpOverdue() || displayWatch.HasInput()) {
    PumpEvents(sink);
  }
  RunTimedInput(sink);
}

void SdlMachine::RunTimedInput(InputSink& sink) {
  // Paused, a repeat would end the pause: only a new press may.
  if (!paused) gamepads.Keys().Tick(RawClockMicros(), padKeystrokes);
  SendPadKeystrokes(sink);
  UpdatePointer();
}

void SdlMachine::SendPadKeystrokes(InputSink& sink) {
  for (const Keystroke& keystroke : padKeystrokes) {
    if constexpr (kTraceEnabled) {
      Trace("key", RawClockMicros(), keystroke.bytes[keystroke.length - 1]);
    }
    sink.TypeKeystroke(keystroke);
  }
  padKeystrokes.clear();
}

uint64_t SdlMachine::MicrosToTimedInput() const {
  const uint64_t now = RawClockMicros();
  uint64_t due = paused ? GamepadKeys::kNever : gamepads.Keys().NextDueMicros();
  due = std::min(due, pointer.HideDueMicros(now, display.Fullscreen()));
  uint64_t micros = due == GamepadKeys::kNever ? kMaxSleepMicros : (due > now ? due - now : 0);
  // Past the quiet interval, so that the wake finds the pump overdue.
  if (gamepads.AnyOpen()) micros = std::min(micros, kQuietIntervalMicros + kSpinMicros);
  return micros;
}

void SdlMachine::UpdatePointer() {
  const bool wanted = pointer.Wanted(RawClockMicros(), display.Fullscreen());
  if (wanted == pointerShown) return;
  SDL_ShowCursor(wanted ? SDL_ENABLE : SDL_DISABLE);
  pointerShown = wanted;
}

void SdlMachine::CheckSignals(InputSink& sink) {
  // The display watch's sleeps wake when a signal is waiting and say so;
  // the descriptor is still read now and then for waits that do not sleep.
  const uint64_t now = RawClockMicros();
  if (signalWaiting || !displayWatch.Active() ||
      now - lastSignalCheckMicros >= kQuietIntervalMicros) {
    signalWaiting = false;
    lastSignalCheckMicros = now;
    if (endSignals.Received()) sink.RequestQuit();
  }
}

bool SdlMachine::PumpOverdue() const {
  return RawClockMicros() - lastPumpMicros >= kQuietIntervalMicros;
}

void SdlMachine::PumpEvents(InputSink& sink) {
  if (!videoStarted) return;
  // One look at the display connection, then the queue drained without
  // looking again. SDL's pump reads the connection until the X library holds
  // no events, so the display watch need not ask it again.
  inputWaiting = false;
  SDL_PumpEvents();
  DrainEvents(sink);
  lastPumpMicros = RawClockMicros();
}

void SdlMachine::Sleep(const SleepRequest& request, InputSink& sink) {
  const uint64_t now = RawClockMicros();
  if (request.untilMicros <= now) return;
  uint64_t micros = request.untilMicros - now;
  if (micros > kMaxSleepMicros) micros = kMaxSleepMicros;
  // The first long idle wait after the first picture: the time to open the
  // audio device and look for gamepads unnoticed.
  if ((audioPending || gamepadsPending) && presentedOnce && micros >= kMaxSleepMicros) {
    StartDeferredDevices();
  }
  if (videoStarted) micros = std::min(micros, MicrosToTimedInput());
  if (micros == 0) return;
  if (request.nap) {
    // A poll's sleep is not spun: it ends on input or a little late.
    if (!videoStarted) {
      SleepMicros(micros);
    } else if (AwaitInput(micros, true, sink)) {
      PumpEvents(sink);
    }
    return;
  }
  if (displayWatch.Active() && micros > kSpinMicros) {
    // Wakes at once on input.
    if (AwaitInput(micros - kSpinMicros, false, sink)) PumpEvents(sink);
    return;
  }
  if (micros >= 2000 && videoStarted) {
    // Wakes at once on input; leaves the last millisecond to the finer sleep.
    AwaitInput((micros - 1000) / 1000 * 1000, false, sink);
    return;
  }
  if (micros > SleepOvershootMicros()) SleepMicros(micros - SleepOvershootMicros());
}

bool SdlMachine::AwaitInput(uint64_t micros, bool mayEndLate, InputSink& sink) {
  if (displayWatch.Active()) {
    // PollInput reads the end signals often enough for a short sleep.
    const DisplayWatch::Wake wake =
        displayWatch.Wait(micros, micros >= kQuietIntervalMicros, mayEndLate);
    if (wake.signal) signalWaiting = true;
    if (wake.display) inputWaiting = true;
    return wake.display;
  }
  SDL_Event event;
  // SDL counts in whole milliseconds; rounded up, a short wait still sleeps.
  if (SDL_WaitEventTimeout(&event, static_cast<int>((micros + 999) / 1000))) {
    HandleEvent(event, sink);
    DrainEvents(sink);
  }
  lastPumpMicros = RawClockMicros();
  return false;
}

void SdlMachine::DrainEvents(InputSink& sink) {
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    HandleEvent(event, sink);
  }
}

void SdlMachine::HandleEvent(const SDL_Event& event, InputSink& sink) {
  if (gamepads.Handle(event, RawClockMicros(), padKeystrokes)) {
    SendPadKeystrokes(sink);
    return;
  }
  switch (event.type) {
    case SDL_QUIT:
      sink.RequestQuit();
      return;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event.window, sink);
      return;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
      pointer.Moved(RawClockMicros());
      UpdatePointer();
      return;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      display.Invalidate();
      sink.InvalidateDisplay();
      return;
    default:
      break;
  }
  for (const KeyResult& result : translator.Translate(event)) HandleKeyResult(result, sink);
}

void SdlMachine::HandleWindowEvent(const SDL_WindowEvent& event, InputSink& sink) {
  if (event.event == SDL_WINDOWEVENT_CLOSE) sink.RequestQuit();
  // Minimised, the window is out of sight even where it keeps the focus.
  if (event.event == SDL_WINDOWEVENT_FOCUS_LOST || event.event == SDL_WINDOWEVENT_MINIMIZED) {
    sink.ChangeFocus(false);
  }
  if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED) sink.ChangeFocus(true);
  display.Invalidate();
  sink.InvalidateDisplay();
}

void SdlMachine::HandleKeyResult(const KeyResult& result, InputSink& sink) {
  switch (result.action) {
    case KeyAction::Keystroke:
      if constexpr (kTraceEnabled) {
        Trace("key", RawClockMicros(), result.keystroke.bytes[result.keystroke.length - 1]);
      }
      sink.TypeKeystroke(result.keystroke);
      return;
    case KeyAction::ToggleFullscreen:
      display.ToggleFullscreen();
      displayWatch.MarkUsed();
      sink.InvalidateDisplay();
      UpdatePointer();
      return;
    case KeyAction::Pause:
      sink.PressPause();
      return;
  }
}

}  // namespace molvex
