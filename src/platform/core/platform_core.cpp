#include "platform/core/platform_core.h"

#include <algorithm>

namespace molvex {

PlatformCore::PlatformCore(GraphicsDevice& gfx, std::unique_ptr<Machine> machine)
    : gfx(gfx),
      machine(std::move(machine)),
      clock(this->machine->NowMicros(), this->machine->StartTimeOfDayMs()),
      grid(this->machine->NowMicros()) {}

PlatformCore::~PlatformCore() = default;

bool PlatformCore::InitGraph(std::string& errorMessage) {
  if (!machine->OpenDisplay(errorMessage)) return false;
  displayOpen = true;
  return true;
}

void PlatformCore::CloseGraph() {
  displayOpen = false;
  machine->CloseDisplay();
}

bool PlatformCore::KeyAvailable() {
  PollInput();
  CheckQuit();
  if (!paused) {
    RefreshIfDue(false, kForever);
    if (keys.HasByte()) return true;
  }
  // Polling loops call this a thousand times a second: a poll sleeps a
  // little, never past a refresh with a picture to show.
  const uint64_t deadline = clock.Micros(machine->NowMicros()) + kPollMicros;
  Wait(deadline, WaitKind::KeyPoll, [this] { return keys.HasByte(); });
  return keys.HasByte();
}

uint8_t PlatformCore::ReadKeyCode() {
  Wait(kForever, WaitKind::KeyRead, [this] { return keys.HasByte(); });
  return keys.PopByte();
}

void PlatformCore::StartTone(uint16_t hz) {
  // The PC's timer cannot divide down that far: the tone sounding goes on.
  if (hz <= kHighestIgnoredHz) return;
  toneHz = hz;
  machine->SetTone(machine->NowMicros(), hz);
}

void PlatformCore::StopTone() {
  toneHz = 0;
  machine->SetTone(machine->NowMicros(), 0);
}

void PlatformCore::DelayMs(uint16_t ms) {
  const uint64_t deadline = clock.Micros(machine->NowMicros()) + uint64_t{ms} * 1000;
  Wait(deadline, WaitKind::Delay, [] { return false; });
}

int PlatformCore::ClockHundredths() { return clock.Hundredths(machine->NowMicros()); }

uint32_t PlatformCore::TimeOfDayMs() { return clock.TimeOfDayMs(machine->NowMicros()); }

uint64_t PlatformCore::MonotonicMicros() { return clock.Micros(machine->NowMicros()); }

void PlatformCore::WaitUntilMicros(uint64_t micros) {
  Wait(micros, WaitKind::Timed, [] { return false; });
}

void PlatformCore::BeforeFlip() {
  if (!flippedSinceRefresh) return;
  Wait(kForever, WaitKind::Flip, [this] { return !flippedSinceRefresh; });
}

void PlatformCore::AfterFlip() { flippedSinceRefresh = true; }

void PlatformCore::SetTextColour(int colour) { machine->SetTextColour(colour); }

void PlatformCore::WriteConsoleText(const std::string& text, bool lineEnd) {
  machine->WriteConsoleText(text, lineEnd);
}

void PlatformCore::SetBreakCheck(bool enabled) { machine->SetBreakCheck(enabled); }

void PlatformCore::WriteErrorText(const std::string& text) { machine->WriteErrorText(text); }

template <typename Done>
void PlatformCore::Wait(uint64_t deadline, WaitKind kind, Done done) {
  for (;;) {
    PollInput();
    CheckQuit();
    RefreshIfDue(kind == WaitKind::Delay && !paused, deadline);
    const uint64_t now = machine->NowMicros();
    uint64_t until = NextRefreshWork();
    if (!paused) {
      if (done()) return;
      const uint64_t gameNow = clock.Micros(now);
      if (gameNow >= deadline) return;
      if (deadline != kForever) until = std::min(until, now + (deadline - gameNow));
    }
    SleepRequest request;
    request.untilMicros = until;
    request.nap = kind == WaitKind::KeyPoll && !paused;
    request.endlessKeyWait = kind == WaitKind::KeyRead || paused;
    machine->Sleep(request, *this);
  }
}

void PlatformCore::PollInput() { machine->PollInput(*this); }

void PlatformCore::CheckQuit() const {
  if (quitRequested) throw QuitRequest{};
}

void PlatformCore::RefreshIfDue(bool mayDefer, uint64_t deadline) {
  presentDeferred = false;
  const uint64_t now = machine->NowMicros();
  uint64_t dueAt = now;
  if (!RefreshDue(now, dueAt)) return;
  if (NeedsPresent()) {
    const bool overruns =
        mayDefer && presentsMeasured && clock.Micros(now) + presentCostMicros > deadline;
    const bool frameLate = now >= dueAt + RefreshGrid::kFrameMicros;
    if (overruns && !frameLate) {
      presentDeferred = true;
      return;
    }
    Present();
  }
  PassRefresh(machine->NowMicros());
}

bool PlatformCore::RefreshDue(uint64_t now, uint64_t& dueAt) {
  RefreshMoments moments;
  if (machine->ScreenRefreshes(moments)) return moments.count != screenRefreshCount;
  dueAt = grid.Next();
  return grid.Due(now);
}

void PlatformCore::PassRefresh(uint64_t now) {
  RefreshMoments moments;
  if (machine->ScreenRefreshes(moments)) {
    screenRefreshCount = moments.count;
  } else {
    grid.Pass(now);
  }
  flippedSinceRefresh = false;
  machine->Refreshed(now);
}

bool PlatformCore::NeedsPresent() const {
  if (!displayOpen) return false;
  const int page = gfx.VisualPage();
  return !shown.valid || page != shown.page || gfx.PageVersion(page) != shown.pageVersion ||
         gfx.PaletteVersion() != shown.paletteVersion;
}

void PlatformCore::Present() {
  const int page = gfx.VisualPage();
  const uint64_t start = machine->NowMicros();
  machine->Present({gfx, page, PageRect{}});
  const uint64_t cost = machine->NowMicros() - start;
  // A slow average: one stall must not make every short delay skip presents.
  presentCostMicros = presentsMeasured ? (presentCostMicros * 7 + cost) / 8 : cost;
  presentsMeasured = true;
  shown = {true, page, gfx.PageVersion(page), gfx.PaletteVersion()};
}

uint64_t PlatformCore::NextRefreshWork() {
  // A deferred present waits for the end of the delay that deferred it.
  if (presentDeferred) return kForever;
  if (!flippedSinceRefresh && !NeedsPresent() && !machine->WatchesEveryRefresh()) return kForever;
  RefreshMoments moments;
  if (machine->ScreenRefreshes(moments)) return moments.nextMicros;
  return grid.Next();
}

void PlatformCore::TypeKeystroke(const Keystroke& keystroke) {
  // The key that ends a pause is swallowed.
  if (paused) {
    EndPause();
    return;
  }
  keys.Push(keystroke);
}

void PlatformCore::RequestQuit() { quitRequested = true; }

// The PC's Pause: everything stops, the clock too, until the next keystroke.
// The window still redraws and can still be closed.
void PlatformCore::PressPause() {
  if (paused) {
    EndPause();
    return;
  }
  paused = true;
  const uint64_t now = machine->NowMicros();
  clock.Freeze(now);
  if (toneHz != 0) machine->SetTone(now, 0);
}

void PlatformCore::EndPause() {
  paused = false;
  const uint64_t now = machine->NowMicros();
  if (toneHz != 0) machine->SetTone(now, toneHz);
  clock.Thaw(now);
}

void PlatformCore::ChangeFocus(bool isFocused) { focused = isFocused; }

void PlatformCore::InvalidateDisplay() { shown.valid = false; }

}  // namespace molvex
