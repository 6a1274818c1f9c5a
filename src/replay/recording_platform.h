#pragma once

// Recording is a thin layer over the platform the game plays on: every call
// goes through unchanged, and while a game is recorded, what the game read
// (the clock, the keys, the time of day) is noted with the game clock's time.

#include <cstdint>
#include <vector>

#include "platform/core/platform_core.h"
#include "platform/forwarding_platform.h"
#include "platform/platform.h"
#include "replay/replay_format.h"

namespace molvex {

class RecordingPlatform : public ForwardingPlatform {
 public:
  // A recording that grows past this many events is dropped: no replay of
  // such a game is written rather than a partial one.
  static constexpr std::size_t kMaxEvents = kMaxEventBytes / 16;

  explicit RecordingPlatform(PlatformCore& core) : ForwardingPlatform(core), core(core) {}

  // Starts noting from now; returns the game clock in hundredths since
  // midnight, the time the events count from.
  uint32_t StartRecording();
  void AddCheckpoint(uint32_t stateHash);
  // Ends the recording. False when it grew too long to keep.
  bool StopRecording(std::vector<ReplayEvent>& events);
  bool Recording() const { return recording; }

  bool KeyAvailable() override;
  uint8_t ReadKeyCode() override;
  int ClockHundredths() override;
  uint32_t TimeOfDayMs() override;

 private:
  // Hundredths since the recording started, now.
  uint32_t Now();
  void Add(const ReplayEvent& event);
  // A yes from KeyAvailable that no read took is noted before anything else.
  void NoteUnreadYes();

  PlatformCore& core;
  bool recording = false;
  bool overflowed = false;
  uint64_t startHundredth = 0;
  std::vector<ReplayEvent> events;
  bool unreadYes = false;
  uint32_t unreadYesTime = 0;
};

}  // namespace molvex
