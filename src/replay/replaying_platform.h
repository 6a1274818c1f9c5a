#pragma once

// Playback: the game runs on the same platform as in play, and this layer
// answers what it reads (the clock, the keys, the time of day) from a
// replay, each at its recorded time on the platform's own clock: real pace
// in the window, virtual time in the runner. The rules never know.

#include <cstdint>
#include <string>

#include "platform/core/platform_core.h"
#include "platform/forwarding_platform.h"
#include "platform/platform.h"
#include "replay/replay_format.h"

namespace molvex {

// Thrown from a call the replay cannot answer: the game asked for something
// else than the replay holds next (the game changed, or the file lies).
struct ReplayDiverged {
  std::string what;
};
// Thrown when the game reads on after the replay's last event.
struct ReplayFinished {};
// Thrown when the viewer presses Esc.
struct ReplayStopped {};

class ReplayingPlatform : public ForwardingPlatform {
 public:
  // viewerKeys: Esc and Space typed on the platform stop and pause the
  // playback (the window); the runner has none. Each answer waits for its
  // recorded time on the platform's clock (a virtual one checks at once).
  ReplayingPlatform(PlatformCore& core, const Replay& replay, bool viewerKeys);

  // Compares the game's state at a checkpoint with the recorded one; false
  // when they differ. Throws ReplayDiverged when no checkpoint is due.
  bool CheckCheckpoint(uint32_t stateHash);
  // Every event was answered.
  bool AtEnd() const { return next >= replay.events.size() && readsLeft == 0; }
  // Where the playback stands, in hundredths since Start Game.
  uint32_t Time() const { return time; }

  bool KeyAvailable() override;
  uint8_t ReadKeyCode() override;
  void StartTone(uint16_t hz) override;
  void StopTone() override;
  int ClockHundredths() override;
  // The replay answers the clock: the platform's polls keep their own pace.
  void ClockActsIn(int) override {}
  uint32_t TimeOfDayMs() override;
  uint64_t MonotonicMicros() override;
  void DelayMs(uint16_t ms) override;
  void WaitUntilMicros(uint64_t micros) override;
  void BeforeFlip() override;

 private:
  // The next event, which must be of one of the kinds the call can take.
  const ReplayEvent& Expect(const char* call, ReplayEventKind kind, ReplayEventKind other);
  [[noreturn]] void Diverge(const std::string& what) const;
  // Waits on the platform until the event's time, and handles the viewer.
  void Reach(uint32_t eventTime);
  void TakeViewerKeys();
  void PauseForViewer();
  // A poll that found no key, paced as the platform paced the game's.
  void PaceEmptyPoll();
  // Any wait but a key poll: what the game read before it is old.
  void ForgetReads();

  PlatformCore& core;
  const Replay& replay;
  bool viewerKeys;
  std::size_t next = 0;
  uint32_t readsLeft = 0;
  uint32_t clockValue = 0;
  uint32_t time = 0;
  uint64_t startMicros = 0;
  bool started = false;
  uint64_t pausedMicros = 0;
  uint16_t toneHz = 0;
  // Polls answered "no" in a row: a game that only polls would never end.
  uint64_t idlePolls = 0;
  // What the game read of the clock since its last wait, as the platform's
  // poll pacing sees it (poll_pacing.h): the hundredths (-1 for none), a
  // finer reading, and the hundredths read before the last key poll.
  int hundredthsRead = -1;
  bool finerClockRead = false;
  int hundredthsBeforeLastPoll = -1;
};

}  // namespace molvex
