#pragma once

// The Platform every backend shares: the game's waits, keys, speaker and
// clock on top of a Machine (machine.h), which only adapts one machine.
// The machine outlives the core.
// - Keys: the PC's 15-keystroke buffer (key_buffer.h).
// - Speaker: tones of 18 Hz or less leave the sounding tone on.
// - Screen: at each refresh reached inside a wait (60 Hz of our own, or the
//   backend's when its screen paces itself) the visual page is presented if
//   it changed; a flip after a flip since the last refresh waits for the next.
// - Clock: the time of day at start plus the monotonic clock, frozen by Pause.
// - Pause: everything stops until the next key, which is swallowed; a
//   sounding tone is silenced meanwhile. A window losing the focus pauses
//   the same way.

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/game_clock.h"
#include "platform/core/key_buffer.h"
#include "platform/core/machine.h"
#include "platform/core/poll_pacing.h"
#include "platform/core/refresh_grid.h"
#include "platform/graphics.h"
#include "platform/platform.h"

namespace molvex {

class PlatformCore : public Platform, private InputSink {
 public:
  // Tones of this many hertz or less are beyond the PC's timer.
  static constexpr uint16_t kHighestIgnoredHz = 18;

  PlatformCore(GraphicsDevice& gfx, Machine& machine);
  PlatformCore(const PlatformCore&) = delete;
  PlatformCore& operator=(const PlatformCore&) = delete;
  ~PlatformCore() override;

  bool InitGraph(std::string& errorMessage) override;
  void CloseGraph() override;
  bool KeyAvailable() override;
  uint8_t ReadKeyCode() override;
  void StartTone(uint16_t hz) override;
  void StopTone() override;
  void DelayMs(uint16_t ms) override;
  int ClockHundredths() override;
  void ClockActsIn(int hundredths) override;
  uint32_t TimeOfDayMs() override;
  uint64_t MonotonicMicros() override;
  void WaitUntilMicros(uint64_t micros) override;
  void BeforeFlip() override;
  void AfterFlip() override;
  void SetTextColour(int colour) override;
  void WriteConsoleText(const std::string& text, bool lineEnd) override;
  void SetBreakCheck(bool enabled) override;
  void WriteErrorText(const std::string& text) override;
  void SetPlayKeys(const std::array<uint8_t, 7>& keys, bool playing) override;
  int CommitStorage() override;

  // The game clock in microseconds since the midnight before start-up, as
  // ClockHundredths reads it, for a recorder's stamps: reading it is not a
  // read of the game's, so it changes nothing of how the waits sleep.
  uint64_t ClockStampMicros() { return clock.MicrosSinceMidnight(machine.NowMicros()); }

  // A layer that answers the game's time-of-day read itself (a replay's
  // playback) tells the machine, as a read of the core's own does.
  void NoteTimeOfDayAnswered(uint32_t ms) { machine.NoteTimeOfDayRead(ms); }

  const KeyBuffer& Keys() const { return keys; }
  bool DisplayOpen() const { return displayOpen; }
  bool Paused() const { return paused; }
  bool Focused() const { return focused; }

 private:
  static constexpr uint64_t kForever = UINT64_MAX;

  enum class WaitKind { Timed, Delay, Flip, KeyPoll, KeyRead };

  // Handles input and refreshes until done() or until the game clock reaches
  // deadline (game microseconds). Pause holds it whatever done() says.
  template <typename Done>
  void Wait(uint64_t deadline, WaitKind kind, Done done);
  void PollInput();
  void CheckQuit() const;
  // Hands the change to the backend with its stamp, noted for the delay
  // that follows.
  void ChangeTone(uint16_t hz);
  // Whether the game asked for this (game clock) right after the last
  // delay, which ended no later than the chain of delays allows.
  bool FollowsLastDelay(uint64_t gameNow) const;
  // Presents at a refresh that has come. A delay (mayDefer) lets a present
  // that would overrun it wait for its end, but never a whole frame.
  void RefreshIfDue(bool mayDefer, uint64_t deadline);
  // dueAt: when the refresh fell due, where the core keeps the grid.
  bool RefreshDue(uint64_t now, uint64_t& dueAt);
  void PassRefresh(uint64_t now);
  bool NeedsPresent() const;
  bool PictureMayGoEarly(uint64_t now) const;
  void Present();
  // When the next refresh has work or is watched (machine clock), or
  // kForever.
  uint64_t NextRefreshWork();
  // No present is due or deferred and no flip waits for a refresh.
  bool IdleRefreshes() const;

  void TypeKeystroke(const Keystroke& keystroke) override;
  void RequestQuit() override;
  void PressPause() override;
  void ChangeFocus(bool focused) override;
  void InvalidateDisplay() override;
  void StartPause();
  void EndPause();

  struct Shown {
    bool valid = false;
    int page = -1;
    uint64_t pageVersion = 0;
    uint64_t paletteVersion = 0;
  };

  GraphicsDevice& gfx;
  Machine& machine;
  const ScreenPacing pacing;
  GameClock clock;
  RefreshGrid grid;
  PollPacing pollPacing;
  KeyBuffer keys;
  Shown shown;
  std::array<bool, kPageCount> pagePresented{};
  // The refreshes of a screen that paces itself, so far, and when the core
  // first saw the one now due (machine clock): a present deferred through a
  // run of short delays is still never a frame late.
  uint64_t screenRefreshCount = 0;
  bool screenRefreshSeen = false;
  uint64_t screenRefreshSeenMicros = 0;
  // When the last present began (machine clock), and whether the refresh
  // now due was taken early (PresentsAtOnce).
  uint64_t lastPresentMicros = 0;
  bool refreshEarly = false;
  // A slow average of what a present costs (machine clock); none measured yet
  // while presentsMeasured is false.
  uint64_t presentCostMicros = 0;
  bool presentsMeasured = false;
  bool displayOpen = false;
  bool flippedSinceRefresh = false;
  bool presentDeferred = false;
  bool quitRequested = false;
  bool paused = false;
  bool focused = true;
  // The tone the game believes is sounding (it keeps it through a pause).
  uint16_t toneHz = 0;
  int textColour = 7;
  // Whether a tone sounded during the last delay, where that delay was due
  // to end and when it did, on the game clock.
  bool toneInLastDelay = false;
  uint64_t lastDelayDeadline = 0;
  uint64_t lastDelayReturn = 0;
  // Whether the game has asked nothing of the platform since the last
  // delay but tone changes (no wait, poll or flip).
  bool delayJustEnded = false;
  // The last tone change's stamp on the game clock, and whether the game
  // has asked nothing else of the platform since.
  uint64_t toneChangedAt = 0;
  bool toneJustChanged = false;
};

}  // namespace molvex
