#pragma once

// A Platform that hands every call on to another one, so that a layer over
// the platform (recording a game, playing one back, a test watching the
// delays) overrides only the calls it is about and forwards the rest.

#include <array>
#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace molvex {

class ForwardingPlatform : public Platform {
 public:
  explicit ForwardingPlatform(Platform& inner) : inner(inner) {}

  bool InitGraph(std::string& errorMessage) override { return inner.InitGraph(errorMessage); }
  void CloseGraph() override { inner.CloseGraph(); }
  bool KeyAvailable() override { return inner.KeyAvailable(); }
  uint8_t ReadKeyCode() override { return inner.ReadKeyCode(); }
  void StartTone(uint16_t hz) override { inner.StartTone(hz); }
  void StopTone() override { inner.StopTone(); }
  void DelayMs(uint16_t ms) override { inner.DelayMs(ms); }
  int ClockHundredths() override { return inner.ClockHundredths(); }
  void ClockActsIn(int hundredths) override { inner.ClockActsIn(hundredths); }
  uint32_t TimeOfDayMs() override { return inner.TimeOfDayMs(); }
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

 protected:
  Platform& inner;
};

}  // namespace molvex
