#pragma once

// A machine whose clock moves only inside its waits, as the headless one's
// does, on another machine's screen and console: a replay is checked as
// fast as the processor allows, its pictures still shown where they would
// be. It makes no sound and takes no input (a replay answers every key).
// Now and then it lets the other machine wait for no time, so that a
// browser page stays responsive meanwhile.

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/machine.h"

namespace molvex {

class VirtualClockMachine : public Machine {
 public:
  // real outlives this machine.
  explicit VirtualClockMachine(Machine& real);

  uint64_t NowMicros() override { return now; }
  uint32_t StartTimeOfDayMs() override { return real.StartTimeOfDayMs(); }
  void NoteTimeOfDayRead(uint32_t ms) override { real.NoteTimeOfDayRead(ms); }
  // Jumps to the end of the sleep. A wait that only a key could end is left
  // to the real machine: none will come, and whoever watches sees it stuck.
  void Sleep(const SleepRequest& request, InputSink& sink) override;
  void PollInput(InputSink&) override {}
  void SetPlayKeys(const std::array<uint8_t, 7>& keys, bool playing) override {
    real.SetPlayKeys(keys, playing);
  }
  bool OpenDisplay(std::string& errorMessage) override { return real.OpenDisplay(errorMessage); }
  void CloseDisplay() override { real.CloseDisplay(); }
  // The core's own 60 Hz, on this clock: the real screen's refreshes would
  // set the pace back to real time.
  ScreenPacing Pacing() override { return {}; }
  void Present(const PageToPresent& page) override { real.Present(page); }
  void Refreshed(uint64_t) override {}
  bool ShowPause(bool paused) override { return real.ShowPause(paused); }
  void SetTone(uint64_t, uint16_t) override {}
  void WriteConsoleText(int colour, const std::string& text, bool lineEnd) override {
    real.WriteConsoleText(colour, text, lineEnd);
  }
  void WriteErrorText(const std::string& text) override { real.WriteErrorText(text); }
  void SetBreakCheck(bool enabled) override { real.SetBreakCheck(enabled); }
  int CommitStorage() override { return real.CommitStorage(); }

 private:
  // Drops what the real machine reports while it waits for no time.
  class NoInput : public InputSink {
   public:
    void TypeKeystroke(const Keystroke&) override {}
    void RequestQuit() override {}
    void PressPause() override {}
    void ChangeFocus(bool) override {}
    void InvalidateDisplay() override {}
  };

  Machine& real;
  NoInput noInput;
  uint64_t now = 0;
  uint64_t lastYield = 0;  // on the real machine's clock
};

}  // namespace molvex
