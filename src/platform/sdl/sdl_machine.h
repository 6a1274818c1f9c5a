#pragma once

// The real machine under the SDL backend: an SDL2 window, keyboard,
// gamepads and audio device, the system clock and the terminal. SDL stays
// behind this header and sdl_platform.h.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/machine.h"
#include "platform/os/console.h"
#include "platform/os/end_signals.h"
#include "platform/sdl/pointer_visibility.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_display_watch.h"
#include "platform/sdl/sdl_gamepad.h"
#include "platform/sdl/sdl_key_mapping.h"

namespace molvex {

class SdlMachine : public Machine {
 public:
  SdlMachine();
  SdlMachine(const SdlMachine&) = delete;
  SdlMachine& operator=(const SdlMachine&) = delete;
  ~SdlMachine() override;

  uint64_t NowMicros() override;
  uint32_t StartTimeOfDayMs() override;
  // The instrumented build reports it, so that a game can be replayed in the
  // headless runner.
  void NoteTimeOfDayRead(uint32_t ms) override;
  void Sleep(const SleepRequest& request, InputSink& sink) override;
  void PollInput(InputSink& sink) override;
  // What the gamepads send: the bound keys while a game is played.
  void SetPlayKeys(const std::array<uint8_t, 7>& keys, bool playing) override {
    gamepads.Keys().SetPlayKeys(keys, playing);
  }
  bool OpenDisplay(std::string& errorMessage) override;
  void CloseDisplay() override;
  ScreenPacing Pacing() override { return {nullptr, true, nullptr}; }
  void Present(const PageToPresent& page) override;
  void Refreshed(uint64_t) override {}
  bool ShowPause(bool paused) override;
  void SetTone(uint64_t micros, uint16_t hz) override;
  void WriteConsoleText(int colour, const std::string& text, bool lineEnd) override;
  void WriteErrorText(const std::string& text) override;
  void SetBreakCheck(bool enabled) override;
  // A file flushed to disk and renamed into place is already stored.
  int CommitStorage() override { return 0; }

  // Shows everything written on standard error in a message box, when
  // standard error is not a terminal.
  void ShowErrors();

 private:
  // Reads the end signals now and then (every sleep that watches them, and
  // at least every few milliseconds).
  void CheckSignals(InputSink& sink);
  bool PumpOverdue() const;
  // Runs SDL's event pump and hands every event to sink.
  void PumpEvents(InputSink& sink);
  // Sleeps up to micros or until input arrives; true when the display has
  // input for the pump. Without a display watch SDL waits and handles the
  // events itself, and this returns false. mayEndLate: see
  // DisplayWatch::Wait.
  bool AwaitInput(uint64_t micros, bool mayEndLate, InputSink& sink);
  // Handles what is already queued, without asking the display for more.
  void DrainEvents(InputSink& sink);
  void HandleEvent(const SDL_Event& event, InputSink& sink);
  void HandleWindowEvent(const SDL_WindowEvent& event, InputSink& sink);
  void HandleKeyResult(const KeyResult& result, InputSink& sink);
  void OpenAudio();
  // What waits for the first idle moment after the first picture: the
  // audio device and the gamepads.
  void StartDeferredDevices();
  // Gamepad repeats that have fallen due go to sink; the pointer hides when
  // it is due to.
  void RunTimedInput(InputSink& sink);
  // The longest sleep that misses neither a gamepad repeat nor the
  // pointer's hiding, nor by much a pad's press (its input comes past the
  // display watch, so SDL's pump must look for it while a pad is plugged in).
  uint64_t MicrosToTimedInput() const;
  void SendPadKeystrokes(InputSink& sink);
  void UpdatePointer();

  // First member: the signals are blocked before SDL starts any thread.
  EndSignals endSignals;
  uint32_t startTimeOfDayMs;
  Console console;
  SdlDisplay display;
  DisplayWatch displayWatch;
  SdlAudio audio;
  SdlGamepads gamepads;
  PointerVisibility pointer;
  // Keystrokes from the gamepads on their way to the sink.
  std::vector<Keystroke> padKeystrokes;
  KeyTranslator translator;
  bool videoStarted = false;
  // No display could be reached: a message box cannot be shown either.
  bool displayMissing = false;
  bool audioPending = false;
  bool gamepadsPending = false;
  bool pointerShown = true;
  bool paused = false;
  bool presentedOnce = false;
  // The display watch woke for an end signal not read yet.
  bool signalWaiting = false;
  // The display watch woke for input the pump has not read yet.
  bool inputWaiting = false;
  // Everything written on standard error, for ShowErrors.
  std::string errorText;
  uint64_t lastPumpMicros = 0;
  uint64_t lastSignalCheckMicros = 0;
};

}  // namespace molvex
