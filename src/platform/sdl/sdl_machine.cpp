#include "platform/sdl/sdl_machine.h"

#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_message_box.h"
#include "platform/sdl/sdl_trace.h"

namespace molvex {
namespace {

[[maybe_unused]] long NonBlankPixels(const GraphicsDevice& gfx, int page) {
  const uint8_t* pixels = gfx.PagePixels(page);
  long count = 0;
  for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) count += pixels[i] != 0;
  return count;
}

// What the window was given to show, for comparing the pictures of two runs:
// FNV-1a of the page's palette indices and the palette's colours.
[[maybe_unused]] long PictureHash(const GraphicsDevice& gfx, int page) {
  uint32_t hash = 2166136261u;
  const auto add = [&hash](uint8_t byte) { hash = (hash ^ byte) * 16777619u; };
  const uint8_t* pixels = gfx.PagePixels(page);
  for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) add(pixels[i]);
  for (const Rgb& colour : gfx.PresentedPalette()) {
    add(colour.r);
    add(colour.g);
    add(colour.b);
  }
  return static_cast<long>(hash);
}

}  // namespace

SdlMachine::SdlMachine() : startTimeOfDayMs(LocalTimeOfDayMs()) {}

SdlMachine::~SdlMachine() { CloseDisplay(); }

uint64_t SdlMachine::NowMicros() { return RawClockMicros(); }

uint32_t SdlMachine::StartTimeOfDayMs() { return startTimeOfDayMs; }

void SdlMachine::NoteTimeOfDayRead(uint32_t ms) {
  if constexpr (kTraceEnabled) Trace("time-of-day", RawClockMicros(), static_cast<long>(ms));
}

bool SdlMachine::OpenDisplay(std::string& errorMessage) {
  // Ctrl-C, SIGTERM and SIGHUP are ours to handle (SetBreakCheck, EndSignals).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  Trace("initgraph", RawClockMicros());
  if (!StartVideo(errorMessage)) {
    displayMissing = true;
    errorText += "The display cannot be opened: " + errorMessage + "\n";
    return false;
  }
  Trace("video", RawClockMicros());
  if (!display.Open(errorMessage)) {
    errorText += "The window cannot be opened: " + errorMessage + "\n";
    SDL_Quit();
    return false;
  }
  videoStarted = true;
  displayWatch.Start(display.Window(), endSignals.Descriptor());
  SDL_StartTextInput();
  // Opening the audio device can take a tenth of a second (a sound server
  // to ask, cards to probe): it waits until the first picture is up.
  audioPending = true;
  gamepadsPending = true;
  pointer.Moved(RawClockMicros());
  Trace("window", RawClockMicros());
  return true;
}

void SdlMachine::CloseDisplay() {
  if (!videoStarted) return;
  audioPending = false;
  audio.Close();
  gamepadsPending = false;
  gamepads.Stop();
  displayWatch.Stop();
  display.Close();
  videoStarted = false;
  SDL_Quit();
}

void SdlMachine::Present(const PageToPresent& page) {
  const uint64_t start = RawClockMicros();
  display.Present(page.gfx, page.page, page.changed);
  displayWatch.MarkUsed();
  presentedOnce = true;
  if constexpr (kTraceEnabled) {
    const uint64_t end = RawClockMicros();
    Trace("present", end, NonBlankPixels(page.gfx, page.page), static_cast<long>(end - start));
    Trace("picture", end, PictureHash(page.gfx, page.page));
  }
}

bool SdlMachine::ShowPause(bool nowPaused) {
  if constexpr (kTraceEnabled) Trace("pause", RawClockMicros(), nowPaused ? 1 : 0);
  paused = nowPaused;
  // A direction held into the pause must not end it by repeating.
  gamepads.Keys().StopRepeat();
  display.SetPauseSign(nowPaused);
  return videoStarted;
}

void SdlMachine::SetTone(uint64_t micros, uint16_t hz) {
  if (hz != 0) OpenAudio();
  audio.SetTone(micros, hz);
}

void SdlMachine::WriteConsoleText(int colour, const std::string& text, bool lineEnd) {
  console.SetTextColour(colour);
  console.Write(text, lineEnd);
}

void SdlMachine::WriteErrorText(const std::string& text) {
  console.WriteError(text);
  errorText += text;
}

void SdlMachine::ShowErrors() {
  if (!displayMissing) ShowErrorBox(errorText, endSignals.Descriptor());
}

void SdlMachine::SetBreakCheck(bool enabled) { SetInterruptEnabled(enabled); }

void SdlMachine::StartDeferredDevices() {
  OpenAudio();
  if (!gamepadsPending) return;
  gamepadsPending = false;
  gamepads.Start();
}

void SdlMachine::OpenAudio() {
  if (!audioPending) return;
  audioPending = false;
  audio.Open();
  if constexpr (kTraceEnabled) Trace("audio", RawClockMicros());
}

}  // namespace molvex
