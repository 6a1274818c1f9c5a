#include "replay/replaying_platform.h"

#include "platform/core/game_clock.h"
#include "platform/keys.h"

namespace molvex {

namespace {

// Far more polls than any game makes without reading the clock or a key.
constexpr uint64_t kMaxIdlePolls = 1u << 24;

const char* KindName(ReplayEventKind kind) {
  switch (kind) {
    case ReplayEventKind::Clock:
      return "a clock read";
    case ReplayEventKind::PolledKey:
    case ReplayEventKind::ReadKey:
      return "a key";
    case ReplayEventKind::KeyAvailable:
      return "a key waiting";
    case ReplayEventKind::TimeOfDay:
      return "the time of day";
    case ReplayEventKind::Checkpoint:
      return "a checkpoint";
  }
  return "an event";
}

}  // namespace

ReplayingPlatform::ReplayingPlatform(PlatformCore& core, const Replay& replay, bool viewerKeys)
    : ForwardingPlatform(core),
      core(core),
      replay(replay),
      viewerKeys(viewerKeys),
      startMicros(core.MonotonicMicros()) {}

void ReplayingPlatform::Diverge(const std::string& what) const {
  throw ReplayDiverged{"at " + std::to_string(time / 100) + "." + std::to_string(time % 100 / 10) +
                       std::to_string(time % 10) + " s the game " + what};
}

const ReplayEvent& ReplayingPlatform::Expect(const char* call, ReplayEventKind kind,
                                             ReplayEventKind other) {
  if (readsLeft > 0) Diverge(std::string(call) + " where the replay holds a clock read");
  if (next >= replay.events.size()) throw ReplayFinished{};
  const ReplayEvent& event = replay.events[next];
  if (event.kind != kind && event.kind != other) {
    Diverge(std::string(call) + " where the replay holds " + KindName(event.kind));
  }
  idlePolls = 0;
  return event;
}

void ReplayingPlatform::Reach(uint32_t eventTime) {
  time = eventTime;
  if (viewerKeys) TakeViewerKeys();
  // The replay's clock starts with the game's first read: whatever came
  // before it (a window opening) must not make the start of the game rush
  // to catch up.
  if (!started) {
    started = true;
    const uint64_t now = core.MonotonicMicros();
    const uint64_t since = uint64_t{eventTime} * GameClock::kMicrosPerHundredth;
    if (now > startMicros + since) startMicros = now - since;
  }
  const uint64_t due =
      startMicros + pausedMicros + uint64_t{eventTime} * GameClock::kMicrosPerHundredth;
  if (core.MonotonicMicros() < due) core.WaitUntilMicros(due);
  if (viewerKeys) TakeViewerKeys();
}

void ReplayingPlatform::TakeViewerKeys() {
  while (core.Keys().HasByte()) {
    const uint8_t key = core.ReadKeyCode();
    if (key == kKeyEsc) throw ReplayStopped{};
    if (key == kKeySpace) PauseForViewer();
  }
}

void ReplayingPlatform::PauseForViewer() {
  const uint64_t pausedAt = core.MonotonicMicros();
  if (toneHz != 0) core.StopTone();
  for (;;) {
    const uint8_t key = core.ReadKeyCode();
    if (key == kKeyEsc) throw ReplayStopped{};
    if (key == kKeySpace) break;
  }
  if (toneHz != 0) core.StartTone(toneHz);
  pausedMicros += core.MonotonicMicros() - pausedAt;
}

void ReplayingPlatform::StartTone(uint16_t hz) {
  if (hz > PlatformCore::kHighestIgnoredHz) toneHz = hz;
  core.StartTone(hz);
}

void ReplayingPlatform::StopTone() {
  toneHz = 0;
  core.StopTone();
}

int ReplayingPlatform::ClockHundredths() {
  if (readsLeft == 0) {
    const ReplayEvent& event =
        Expect("read the clock", ReplayEventKind::Clock, ReplayEventKind::Clock);
    ++next;
    Reach(event.time);
    readsLeft = event.reads;
    clockValue = (replay.start.hundredthsOfDay + event.time) % GameClock::kHundredthsPerSecond;
  }
  --readsLeft;
  hundredthsRead = static_cast<int>(clockValue);
  return static_cast<int>(clockValue);
}

bool ReplayingPlatform::KeyAvailable() {
  if (readsLeft == 0 && next < replay.events.size()) {
    const ReplayEvent& event = replay.events[next];
    if (event.kind == ReplayEventKind::KeyAvailable || event.kind == ReplayEventKind::PolledKey) {
      if (event.kind == ReplayEventKind::KeyAvailable) ++next;
      idlePolls = 0;
      ForgetReads();
      Reach(event.time);
      return true;
    }
  }
  if (readsLeft == 0 && next >= replay.events.size()) throw ReplayFinished{};
  if (++idlePolls > kMaxIdlePolls) Diverge("polled the keys without end");
  PaceEmptyPoll();
  return false;
}

// In the game, a poll that found no key slept a millisecond unless the loop
// around it was reading the hundredths (it then slept to their next change,
// where the replay's next read waits anyway). Those milliseconds add up
// where the game polls without reading the clock (the keys thrown away
// after a drop): without them every sound after such polls would come early.
void ReplayingPlatform::PaceEmptyPoll() {
  const int seen = finerClockRead ? -1 : hundredthsRead;
  const bool sleptToChange = seen >= 0 && hundredthsBeforeLastPoll >= 0;
  ForgetReads();
  hundredthsBeforeLastPoll = seen;
  if (sleptToChange) return;
  // The platform's own poll, which has seen none of the game's reads: the
  // same short sleep, ending a little late as the game's did.
  core.KeyAvailable();
  if (viewerKeys) TakeViewerKeys();
}

void ReplayingPlatform::ForgetReads() {
  hundredthsRead = -1;
  finerClockRead = false;
  hundredthsBeforeLastPoll = -1;
}

uint64_t ReplayingPlatform::MonotonicMicros() {
  finerClockRead = true;
  return core.MonotonicMicros();
}

void ReplayingPlatform::DelayMs(uint16_t ms) {
  ForgetReads();
  core.DelayMs(ms);
}

void ReplayingPlatform::WaitUntilMicros(uint64_t micros) {
  ForgetReads();
  core.WaitUntilMicros(micros);
}

void ReplayingPlatform::BeforeFlip() {
  ForgetReads();
  core.BeforeFlip();
}

uint8_t ReplayingPlatform::ReadKeyCode() {
  ForgetReads();
  const ReplayEvent& event =
      Expect("read a key", ReplayEventKind::PolledKey, ReplayEventKind::ReadKey);
  ++next;
  Reach(event.time);
  return event.key;
}

uint32_t ReplayingPlatform::TimeOfDayMs() {
  const ReplayEvent& event =
      Expect("read the time of day", ReplayEventKind::TimeOfDay, ReplayEventKind::TimeOfDay);
  ++next;
  Reach(event.time);
  finerClockRead = true;
  core.NoteTimeOfDayAnswered(event.value);
  return event.value;
}

bool ReplayingPlatform::CheckCheckpoint(uint32_t stateHash) {
  const ReplayEvent& event =
      Expect("landed a piece", ReplayEventKind::Checkpoint, ReplayEventKind::Checkpoint);
  ++next;
  return event.value == stateHash;
}

}  // namespace molvex
