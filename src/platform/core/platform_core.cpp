#include "platform/core/platform_core.h"

#include <algorithm>

namespace molvex {
namespace {

// A delay that woke later than this is not made up: the tones after a stall
// keep their lengths. Up to it the tones keep their places in the sound,
// as every backend plays them from their stamps a little later than they
// are asked for (the desktop by its buffer and margin, the browser by 40
// ms), and a busy machine may well keep the game from its wake-up that long.
constexpr uint64_t kMaxCatchUpMicros = 20000;

}  // namespace

PlatformCore::PlatformCore(GraphicsDevice& gfx, Machine& machine)
    : gfx(gfx),
      machine(machine),
      pacing(machine.Pacing()),
      clock(machine.NowMicros(), machine.StartTimeOfDayMs()),
      grid(machine.NowMicros()) {}

PlatformCore::~PlatformCore() = default;

bool PlatformCore::InitGraph(std::string& errorMessage) {
  if (!machine.OpenDisplay(errorMessage)) return false;
  displayOpen = true;
  return true;
}

void PlatformCore::CloseGraph() {
  displayOpen = false;
  machine.CloseDisplay();
}

bool PlatformCore::KeyAvailable() {
  const uint64_t deadline = pollPacing.PollDeadline(clock, machine.NowMicros());
  PollInput();
  CheckQuit();
  if (!paused) RefreshIfDue(false, kForever);
  if (paused || !keys.HasByte()) {
    Wait(deadline, WaitKind::KeyPoll, [this] { return keys.HasByte(); });
  }
  if (!keys.HasByte()) return false;
  pollPacing.KeyFound();
  return true;
}

uint8_t PlatformCore::ReadKeyCode() {
  pollPacing.Forget();
  Wait(kForever, WaitKind::KeyRead, [this] { return keys.HasByte(); });
  return keys.PopByte();
}

void PlatformCore::StartTone(uint16_t hz) {
  // The PC's timer cannot divide down that far: the tone sounding goes on.
  if (hz <= kHighestIgnoredHz) return;
  toneHz = hz;
  ChangeTone(hz);
}

void PlatformCore::StopTone() {
  toneHz = 0;
  ChangeTone(0);
}

// A tone change right after a delay of the same sound belongs where that
// delay was due to end, however late the wake-up: the backend sounds each
// tone from its stamp, so every tone keeps its length. The time the backend
// takes to note the change is not the game's work.
void PlatformCore::ChangeTone(uint16_t hz) {
  const uint64_t now = machine.NowMicros();
  const uint64_t gameNow = clock.Micros(now);
  toneChangedAt = FollowsLastDelay(gameNow) ? lastDelayDeadline : gameNow;
  machine.SetTone(now - (gameNow - toneChangedAt), hz);
  toneJustChanged = true;
}

// The game's own work between two delays of one sound (a tone change)
// asks nothing else of the platform and takes microseconds; how long the
// machine kept the game from its next line meanwhile (a busy one may take
// the processor away for milliseconds anywhere) is no work of the game's.
bool PlatformCore::FollowsLastDelay(uint64_t gameNow) const {
  return delayJustEnded && gameNow - lastDelayReturn <= kMaxCatchUpMicros &&
         lastDelayReturn - lastDelayDeadline <= kMaxCatchUpMicros;
}

void PlatformCore::DelayMs(uint16_t ms) {
  pollPacing.Forget();
  // A sound is a run of tones, each held by a delay that follows the last
  // with next to no work between: such a delay runs from where the last one
  // was due to end, so that a sleep that woke a little late shortens the
  // next tone (or silence) instead of pushing the rest of the sound back.
  // A delay right after a tone change (nothing asked of the platform
  // between) runs from the change's stamp, so the first tone after a
  // silence lasts its time too, whatever the backend took to note it.
  const uint64_t now = clock.Micros(machine.NowMicros());
  uint64_t base = now;
  if (toneJustChanged && now - toneChangedAt <= kMaxCatchUpMicros) {
    base = toneChangedAt;
  } else if (toneInLastDelay && FollowsLastDelay(now)) {
    base = lastDelayDeadline;
  }
  const uint64_t deadline = base + uint64_t{ms} * 1000;
  toneInLastDelay = toneHz != 0;
  Wait(deadline, WaitKind::Delay, [] { return false; });
  lastDelayDeadline = deadline;
  lastDelayReturn = clock.Micros(machine.NowMicros());
  delayJustEnded = true;
}

int PlatformCore::ClockHundredths() {
  const int hundredths = clock.Hundredths(machine.NowMicros());
  pollPacing.SawHundredths(hundredths);
  return hundredths;
}

void PlatformCore::ClockActsIn(int hundredths) { pollPacing.ActsIn(hundredths); }

uint32_t PlatformCore::TimeOfDayMs() {
  pollPacing.SawFinerClock();
  const uint32_t ms = clock.TimeOfDayMs(machine.NowMicros());
  machine.NoteTimeOfDayRead(ms);
  return ms;
}

uint64_t PlatformCore::MonotonicMicros() {
  pollPacing.SawFinerClock();
  return clock.Micros(machine.NowMicros());
}

void PlatformCore::WaitUntilMicros(uint64_t micros) {
  pollPacing.Forget();
  Wait(micros, WaitKind::Timed, [] { return false; });
}

void PlatformCore::BeforeFlip() {
  delayJustEnded = false;
  pollPacing.Forget();
  if (!flippedSinceRefresh) return;
  Wait(kForever, WaitKind::Flip, [this] { return !flippedSinceRefresh; });
}

void PlatformCore::AfterFlip() { flippedSinceRefresh = true; }

void PlatformCore::SetTextColour(int colour) { textColour = colour; }

void PlatformCore::WriteConsoleText(const std::string& text, bool lineEnd) {
  machine.WriteConsoleText(textColour, text, lineEnd);
}

void PlatformCore::SetBreakCheck(bool enabled) { machine.SetBreakCheck(enabled); }

void PlatformCore::WriteErrorText(const std::string& text) { machine.WriteErrorText(text); }

void PlatformCore::SetPlayKeys(const std::array<uint8_t, 7>& keys, bool playing) {
  machine.SetPlayKeys(keys, playing);
}

int PlatformCore::CommitStorage() { return machine.CommitStorage(); }

template <typename Done>
void PlatformCore::Wait(uint64_t deadline, WaitKind kind, Done done) {
  for (;;) {
    PollInput();
    CheckQuit();
    RefreshIfDue(kind == WaitKind::Delay && !paused, deadline);
    const uint64_t now = machine.NowMicros();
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
    const bool unwatchedIdle = pacing.refreshWatch && IdleRefreshes();
    machine.Sleep(request, *this);
    // The refreshes slept through had nothing to do and no one watching
    // them; the grid goes on as if the core had woken for each.
    if (unwatchedIdle) grid.PassBefore(machine.NowMicros());
  }
}

void PlatformCore::PollInput() {
  toneJustChanged = false;
  delayJustEnded = false;
  machine.PollInput(*this);
}

void PlatformCore::CheckQuit() const {
  if (quitRequested) throw QuitRequest{};
}

void PlatformCore::RefreshIfDue(bool mayDefer, uint64_t deadline) {
  presentDeferred = false;
  const uint64_t now = machine.NowMicros();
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
  PassRefresh(machine.NowMicros());
}

bool PlatformCore::RefreshDue(uint64_t now, uint64_t& dueAt) {
  if (pacing.ownRefreshes) {
    if (pacing.ownRefreshes->Current().count == screenRefreshCount) return false;
    if (!screenRefreshSeen) {
      screenRefreshSeen = true;
      screenRefreshSeenMicros = now;
    }
    dueAt = screenRefreshSeenMicros;
    return true;
  }
  dueAt = grid.Next();
  refreshEarly = false;
  if (grid.Due(now)) return true;
  refreshEarly = PictureMayGoEarly(now);
  return refreshEarly;
}

bool PlatformCore::PictureMayGoEarly(uint64_t now) const {
  return pacing.presentsAtOnce && now >= lastPresentMicros + RefreshGrid::kFrameMicros &&
         NeedsPresent();
}

void PlatformCore::PassRefresh(uint64_t now) {
  if (pacing.ownRefreshes) {
    screenRefreshCount = pacing.ownRefreshes->Current().count;
    screenRefreshSeen = false;
  } else if (refreshEarly) {
    grid.Restart(now);
  } else {
    grid.Pass(now);
  }
  flippedSinceRefresh = false;
  machine.Refreshed(now);
}

bool PlatformCore::NeedsPresent() const {
  if (!displayOpen) return false;
  const int page = gfx.VisualPage();
  return !shown.valid || page != shown.page || gfx.PageVersion(page) != shown.pageVersion ||
         gfx.PaletteVersion() != shown.paletteVersion;
}

void PlatformCore::Present() {
  const int page = gfx.VisualPage();
  const uint64_t start = machine.NowMicros();
  lastPresentMicros = start;
  const auto index = static_cast<std::size_t>(page);
  const bool seenBefore = pagePresented[index];
  // What the page records as changed is taken either way; the first present
  // of a page shows all of it.
  const PageRect taken = gfx.TakeChangedArea(page);
  const PageRect changedOnPage = seenBefore ? taken : PageRect::Whole();
  pagePresented[index] = true;
  // Where the screen last showed this page as it was, only what changed on
  // it since differs; anything else may differ anywhere.
  const bool sameScreen = shown.valid && seenBefore && shown.page == page &&
                          shown.paletteVersion == gfx.PaletteVersion();
  const PageRect changed = sameScreen ? changedOnPage : PageRect::Whole();
  machine.Present({gfx, page, changed, changedOnPage});
  const uint64_t cost = machine.NowMicros() - start;
  // A slow average: one stall must not make every short delay skip presents.
  presentCostMicros = presentsMeasured ? (presentCostMicros * 7 + cost) / 8 : cost;
  presentsMeasured = true;
  shown = {true, page, gfx.PageVersion(page), gfx.PaletteVersion()};
}

bool PlatformCore::IdleRefreshes() const {
  return !presentDeferred && !flippedSinceRefresh && !NeedsPresent();
}

uint64_t PlatformCore::NextRefreshWork() {
  // A deferred present waits for the end of the delay that deferred it.
  if (presentDeferred) return kForever;
  const bool idle = IdleRefreshes();
  if (idle && !pacing.refreshWatch) return kForever;
  if (pacing.ownRefreshes) {
    const uint64_t next = pacing.ownRefreshes->Current().nextMicros;
    pacing.ownRefreshes->Request();
    return next;
  }
  if (idle) {
    const uint64_t watched = pacing.refreshWatch->NextWatchedMicros();
    return watched == kForever ? kForever : grid.FirstAtOrAfter(watched);
  }
  if (pacing.presentsAtOnce && NeedsPresent()) {
    return std::min(grid.Next(), lastPresentMicros + RefreshGrid::kFrameMicros);
  }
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
  StartPause();
}

void PlatformCore::StartPause() {
  paused = true;
  const uint64_t now = machine.NowMicros();
  clock.Freeze(now);
  if (toneHz != 0) machine.SetTone(now, 0);
  if (machine.ShowPause(true)) shown.valid = false;
}

void PlatformCore::EndPause() {
  paused = false;
  const uint64_t now = machine.NowMicros();
  if (toneHz != 0) machine.SetTone(now, toneHz);
  clock.Thaw(now);
  if (machine.ShowPause(false)) shown.valid = false;
}

// A player who turns to another window finds the game where it was: paused
// as by the Pause key. Keys come only to the window with the focus, so the
// key that ends it is the first one after the player is back.
void PlatformCore::ChangeFocus(bool isFocused) {
  focused = isFocused;
  if (!isFocused && !paused) StartPause();
}

void PlatformCore::InvalidateDisplay() { shown.valid = false; }

}  // namespace molvex
