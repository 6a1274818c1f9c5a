#pragma once

// Recording is a thin layer over the platform the game plays on: every call
// goes through unchanged, and while a game is recorded, what the game read
// (the clock, the keys, the time of day) is noted with the game clock's time.

#include <cstdint>
#include <vector>

#include "platform/core/platform_core.h"
#include "platform/platform.h"
#include "replay/replay_format.h"

namespace molvex {

class RecordingPlatform : public Platform {
 public:
  // A recording that grows past this many events is dropped: no replay of
  // such a game is written rather than a partial one.
  static constexpr std::size_t kMaxEvents = kMaxEventBytes / 16;

  explicit RecordingPlatform(PlatformCore& inner) : inner(inner) {}

  // Starts noting from now; returns the game clock in hundredths since
  // midnight, the time the events count from.
  uint32_t StartRecording();
  void AddCheckpoint(uint32_t stateHash);
  // Ends the recording. False when it grew too long to keep.
  bool StopRecording(std::vector<ReplayEvent>& events);
  bool Recording() const { return recording; }

  bool InitGraph(std::string& errorMessage) override { return inner.InitGraph(errorMessage); }
  void CloseGraph() override { inner.CloseGraph(); }
  bool KeyAvailable() override;
  uint8_t ReadKeyCode() override;
  void StartTone(uint16_t hz) override { inner.StartTone(hz); }
  void StopTone() override { inner.StopTone(); }
  void DelayMs(uint16_t ms) override { inner.DelayMs(ms); }
  int ClockHundredths() override;
  void ClockActsIn(int hundredths) override { inner.ClockActsIn(hundredths); }
  uint32_t TimeOfDayMs() override;
  uint64_t MonotonicMicros() override { return inner.MonotonicMicros(); }
  void WaitUntilMicros(uint64_t micros) override { inner.WaitUntilMicros(micros); }
  void BeforeFlip() override { inner.BeforeFlip(); }
  void AfterFlip() override { inner.AfterFlip(); }
  void SetTextColour(int colour) override { inner.SetTextColour(colour); }
  void WriteConsoleText(const std::string& text, bool lineEnd) override {
    inner.WriteConsoleText(text, lineEnd);
  }
  void SetBreakCheck(bool enabled) override { inner.SetBreakCheck(enabled); }
  void WriteErrorText(const std::string& text) override { inner.WriteErrorText(text); }
  void SetPlayKeys(const std::array<uint8_t, 7>& keys, bool playing) override {
    inner.SetPlayKeys(keys, playing);
  }
  int CommitStorage() override { return inner.CommitStorage(); }

 private:
  // Hundredths since the recording started, now.
  uint32_t Now();
  void Add(const ReplayEvent& event);
  // A yes from KeyAvailable that no read took is noted before anything else.
  void NoteUnreadYes();

  PlatformCore& inner;
  bool recording = false;
  bool overflowed = false;
  uint64_t startHundredth = 0;
  std::vector<ReplayEvent> events;
  bool unreadYes = false;
  uint32_t unreadYesTime = 0;
};

}  // namespace molvex
