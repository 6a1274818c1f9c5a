#pragma once

// The test machine under the headless backend: a virtual clock that moves
// only inside waits, keys from a script, a log of every tone, the presented
// frame kept for screenshots, and the console kept as text.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/machine.h"
#include "platform/graphics.h"
#include "platform/headless/key_script.h"

namespace molvex {

struct ToneEvent {
  uint64_t micros;  // virtual time since start
  uint16_t hz;      // 0 for silence
  bool operator==(const ToneEvent&) const = default;
};

// Console output in the colour it was written in.
struct ConsoleRun {
  int colour;
  std::string text;
};

// Thrown by the headless backend when a run reaches its stop time. Nothing in
// the game catches it: the runner reports the state at that moment.
struct RunStopped {};

class HeadlessMachine : public Machine, private RefreshWatch {
 public:
  explicit HeadlessMachine(uint32_t startTimeOfDayMs) : startTimeOfDayMs(startTimeOfDayMs) {}

  void QueueKey(const ScriptedKey& key);
  const std::deque<ScriptedKey>& Script() const { return script; }

  uint64_t stopAtMicros = UINT64_MAX;
  std::function<void()> stopHandler;
  std::function<void(uint64_t micros)> refreshHandler;
  // The handler sees every refresh from this time on, and before it those
  // that present (HeadlessPlatform::WatchRefreshesFrom).
  uint64_t watchFromMicros = 0;
  std::string initGraphError;
  bool breakCheck = true;

  // False for a run that takes no screenshots at set times: presents are
  // counted, but nothing is copied for PresentedPixels.
  bool keepsPictures = true;

  std::vector<ToneEvent> toneLog;
  std::string console;
  std::vector<ConsoleRun> consoleRuns;
  std::string errors;
  // What the last refresh put on screen: palette indices and the 16 colours.
  const std::vector<uint8_t>& PresentedPixels() const { return pageCopies[presentedPage]; }
  std::array<Rgb, kPaletteSize> presentedPalette{};
  uint64_t presentCount = 0;

  uint64_t NowMicros() override { return nowMicros; }
  uint64_t VirtualMicros() const { return nowMicros; }
  uint32_t StartTimeOfDayMs() override { return startTimeOfDayMs; }
  // The start time given is the seed already.
  void NoteTimeOfDayRead(uint32_t) override {}
  void Sleep(const SleepRequest& request, InputSink& sink) override;
  void PollInput(InputSink& sink) override;
  // Only the keyboard is scripted.
  void SetPlayKeys(const std::array<uint8_t, 7>&, bool) override {}
  bool OpenDisplay(std::string& errorMessage) override;
  void CloseDisplay() override {}
  // Every refresh at its place on the grid, for the screenshots at set times.
  ScreenPacing Pacing() override { return {nullptr, false, this}; }
  void Present(const PageToPresent& page) override;
  void Refreshed(uint64_t micros) override;
  // There is no screen beside the pages to say it on.
  bool ShowPause(bool) override { return false; }
  void SetTone(uint64_t micros, uint16_t hz) override { toneLog.push_back({micros, hz}); }
  void WriteConsoleText(int colour, const std::string& text, bool lineEnd) override;
  void WriteErrorText(const std::string& text) override { errors += text; }
  void SetBreakCheck(bool enabled) override { breakCheck = enabled; }
  // Its files are on a disk.
  int CommitStorage() override { return 0; }

 private:
  // A still screen's refreshes, with no handler or before the time it
  // watches from, pass at no cost: a day of a menu takes one sleep.
  uint64_t NextWatchedMicros() override { return refreshHandler ? watchFromMicros : UINT64_MAX; }
  void ReachStopTime(InputSink& sink);

  uint32_t startTimeOfDayMs;
  uint64_t nowMicros = 0;
  std::deque<ScriptedKey> script;  // not yet typed, in time order
  // Each page as it was last presented; only what changed is copied.
  std::array<std::vector<uint8_t>, kPageCount> pageCopies{
      std::vector<uint8_t>(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 0),
      std::vector<uint8_t>(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 0)};
  std::size_t presentedPage = 0;
};

}  // namespace molvex
