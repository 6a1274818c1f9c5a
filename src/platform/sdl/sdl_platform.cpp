#include "platform/sdl/sdl_platform.h"

#include <algorithm>

#include "platform/sdl/sdl_message_box.h"
#include "platform/sdl/sdl_platform_impl.h"
#include "platform/sdl/sdl_trace.h"

namespace molvex {
namespace {

// A key poll with nothing pending sleeps this long at most.
constexpr uint64_t kPollSleepMicros = 1000;

}  // namespace

SdlPlatform::SdlPlatform(GraphicsDevice& gfx) : impl(std::make_unique<Impl>(gfx)) {}

SdlPlatform::~SdlPlatform() { CloseGraph(); }

bool SdlPlatform::InitGraph(std::string& errorMessage) {
  // Ctrl-C, SIGTERM and SIGHUP are ours to handle (SetBreakCheck, EndSignals).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  Trace("initgraph", RawClockMicros());
  if (!StartVideo(errorMessage)) {
    impl->errorText += "The display cannot be opened: " + errorMessage + "\n";
    return false;
  }
  Trace("video", RawClockMicros());
  if (!impl->display.Open(errorMessage)) {
    impl->errorText += "The window cannot be opened: " + errorMessage + "\n";
    SDL_Quit();
    return false;
  }
  impl->videoStarted = true;
  impl->displayWatch.Start(impl->display.Window(), impl->endSignals.Descriptor());
  SDL_StartTextInput();
  // Opening the audio device can take a tenth of a second (a sound server
  // to ask, cards to probe): it waits until the first picture is up.
  impl->audioPending = true;
  Trace("window", RawClockMicros());
  impl->refresh.Start(RawClockMicros());
  return true;
}

void SdlPlatform::CloseGraph() {
  if (!impl->videoStarted) return;
  impl->audioPending = false;
  impl->audio.Close();
  impl->displayWatch.Stop();
  impl->display.Close();
  impl->videoStarted = false;
  SDL_Quit();
}

bool SdlPlatform::KeyAvailable() {
  impl->CheckQuit();
  impl->RefreshIfDue(false, Impl::kForever);
  if (impl->keys.HasByte()) return true;
  if (impl->videoStarted) {
    // Polling loops call this a thousand times a second: a poll sleeps a
    // little (never past a refresh with a picture to show) and runs SDL's
    // costly pump only when there is input or it is overdue.
    const uint64_t sleep = std::min(kPollSleepMicros, impl->MicrosToRefreshWork());
    if (impl->AwaitInput(sleep) || impl->PumpOverdue()) impl->PumpEvents();
    impl->RefreshIfDue(false, Impl::kForever);
  }
  return impl->keys.HasByte();
}

uint8_t SdlPlatform::ReadKeyCode() {
  impl->Wait(Impl::kForever, false, [this] { return impl->keys.HasByte(); });
  return impl->keys.PopByte();
}

void SdlPlatform::StartTone(uint16_t hz) {
  // The PC's timer cannot divide down that far: the tone sounding goes on.
  if (hz <= 18) return;
  impl->OpenAudio();
  impl->toneHz = hz;
  impl->audio.SetTone(RawClockMicros(), hz);
}

void SdlPlatform::StopTone() {
  impl->toneHz = 0;
  impl->audio.SetTone(RawClockMicros(), 0);
}

void SdlPlatform::DelayMs(uint16_t ms) {
  if (ms == 0) return;
  const uint64_t deadline = impl->clock.Micros() + uint64_t{ms} * 1000;
  impl->Wait(deadline, true, [] { return false; });
}

int SdlPlatform::ClockHundredths() { return impl->clock.Hundredths(); }

uint32_t SdlPlatform::TimeOfDayMs() { return impl->clock.TimeOfDayMs(); }

uint64_t SdlPlatform::MonotonicMicros() { return impl->clock.Micros(); }

void SdlPlatform::WaitUntilMicros(uint64_t micros) {
  impl->Wait(micros, false, [] { return false; });
}

void SdlPlatform::BeforeFlip() {
  impl->Wait(Impl::kForever, false, [this] { return !impl->flippedSinceRefresh; });
}

void SdlPlatform::AfterFlip() { impl->flippedSinceRefresh = true; }

void SdlPlatform::SetTextColour(int colour) { impl->console.SetTextColour(colour); }

void SdlPlatform::WriteConsoleText(const std::string& text, bool lineEnd) {
  impl->console.Write(text, lineEnd);
}

void SdlPlatform::SetBreakCheck(bool enabled) { SetInterruptEnabled(enabled); }

void SdlPlatform::WriteErrorText(const std::string& text) {
  impl->console.WriteError(text);
  impl->errorText += text;
}

void SdlPlatform::ShowFailure() {
  // A failed final save comes before the window is closed: the box must not
  // sit over a window that no longer answers.
  CloseGraph();
  ShowErrorBox(impl->errorText);
}

}  // namespace molvex
