#pragma once

// A machine for the platform core's tests: a clock that moves only when the
// core sleeps, input events scheduled at set times, and a record of what
// the core asked for.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/machine.h"

namespace molvex {

class FakeMachine : public Machine, public OwnRefreshes {
 public:
  struct Tone {
    uint64_t micros;
    uint16_t hz;
    bool operator==(const Tone&) const = default;
  };

  // At micros, what is called on the sink (a key, Pause, quit...).
  void At(uint64_t micros, std::function<void(InputSink&)> event) {
    events.emplace_back(micros, std::move(event));
  }

  uint64_t NowMicros() override { return now; }
  uint32_t StartTimeOfDayMs() override { return startTimeOfDayMs; }
  void NoteTimeOfDayRead(uint32_t ms) override { timesOfDayRead.push_back(ms); }
  void Sleep(const SleepRequest& request, InputSink& sink) override {
    uint64_t until = request.untilMicros;
    for (const auto& event : events) {
      if (event.first > now) until = std::min(until, event.first);
    }
    // Nothing would ever wake this sleep: a test fault, not a hang.
    if (until == UINT64_MAX) throw std::runtime_error("endless sleep");
    if (screenPaced) until = std::min(until, screenMoments.nextMicros);
    now = until + oversleepMicros;
    ++sleeps;
    // A screen of its own pace: 100 Hz.
    if (screenPaced && now >= screenMoments.nextMicros) {
      ++screenMoments.count;
      screenMoments.nextMicros += 10000;
    }
    PollInput(sink);
  }
  void PollInput(InputSink& sink) override {
    for (auto& event : events) {
      if (event.first <= now && event.second) {
        auto call = std::move(event.second);
        event.second = nullptr;
        call(sink);
      }
    }
  }
  void SetPlayKeys(const std::array<uint8_t, 7>&, bool) override {}
  bool OpenDisplay(std::string&) override { return true; }
  void CloseDisplay() override {}
  ScreenPacing Pacing() override { return {screenPaced ? this : nullptr, presentsAtOnce, nullptr}; }
  void Present(const PageToPresent& page) override {
    presents.push_back({now, page.page});
    now += presentMicros;
  }
  void Refreshed(uint64_t) override {}
  Moments Current() override { return screenMoments; }
  void Request() override {}
  bool ShowPause(bool paused) override {
    pauseShown.push_back({now, paused});
    return showsPause;
  }
  void SetTone(uint64_t micros, uint16_t hz) override {
    tones.push_back({micros, hz});
    now += toneMicros;
  }
  void WriteConsoleText(int, const std::string& text, bool) override { console += text; }
  void WriteErrorText(const std::string& text) override { console += text; }
  void SetBreakCheck(bool) override {}
  int CommitStorage() override { return 0; }

  uint64_t now = 5000000;        // the machine's clock does not start at zero
  uint64_t oversleepMicros = 0;  // every sleep wakes this much late
  uint64_t toneMicros = 0;       // what taking a tone change costs
  uint64_t presentMicros = 0;    // what a present costs
  uint32_t startTimeOfDayMs = 0;
  std::vector<uint32_t> timesOfDayRead;
  std::vector<std::pair<uint64_t, std::function<void(InputSink&)>>> events;
  std::vector<std::pair<uint64_t, int>> presents;  // when, which page
  std::vector<Tone> tones;
  std::string console;
  uint64_t sleeps = 0;
  // How the screen is paced: asked once, when a core starts on the machine.
  bool screenPaced = false;
  bool presentsAtOnce = false;
  // Whether ShowPause says the screen changed; what it was told, and when.
  bool showsPause = false;
  std::vector<std::pair<uint64_t, bool>> pauseShown;
  Moments screenMoments;
};

}  // namespace molvex
