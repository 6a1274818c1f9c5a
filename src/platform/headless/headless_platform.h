#pragma once

// The test backend: a virtual clock that moves only inside waits, keys from a
// script, a log of every tone, and the presented frame kept for screenshots.
// A run is reproducible: the same script and start time give the same game.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless/key_script.h"
#include "platform/platform.h"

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

class HeadlessPlatform : public Platform {
 public:
  static constexpr uint32_t kNoonMs = 12u * 3600u * 1000u;
  static constexpr uint32_t kDayMs = 24u * 3600u * 1000u;

  explicit HeadlessPlatform(GraphicsDevice& gfx, uint32_t startTimeOfDayMs = kNoonMs);

  // Scripting. Keys queued for a time already passed arrive at the next wait.
  void QueueKey(const ScriptedKey& key);
  // Parses a key script (the runner's format); its clock starts at the
  // current virtual time. Returns false and sets error on a bad token, and
  // then queues nothing.
  bool QueueScript(const std::string& script, std::string& error);
  // The first wait at or after this time stops the run: the stop handler is
  // called if there is one, else RunStopped is thrown.
  void SetStopAtMicros(uint64_t micros) { stopAtMicros = micros; }
  uint64_t StopAtMicros() const { return stopAtMicros; }
  // Serve mode: called at the stop time instead of throwing; it may move the
  // stop time on (or throw RunStopped itself). If it leaves the stop time
  // where it was, RunStopped is thrown.
  void SetStopHandler(std::function<void()> handler) { stopHandler = std::move(handler); }
  // Called at each virtual refresh after presenting (screenshots at set times).
  void SetRefreshHandler(std::function<void(uint64_t micros)> handler) {
    refreshHandler = std::move(handler);
  }

  uint64_t NowMicros() const { return nowMicros; }
  const std::vector<ToneEvent>& ToneLog() const { return toneLog; }
  // Plain console text, line ends as "\n"; ConsoleRuns keeps the colours.
  const std::string& ConsoleText() const { return console; }
  const std::vector<ConsoleRun>& ConsoleRuns() const { return consoleRuns; }
  const std::string& ErrorText() const { return errors; }
  bool DisplayOpen() const { return displayOpen; }
  bool BreakCheck() const { return breakCheck; }
  // What the last refresh put on screen: palette indices and the 16 colours.
  const std::vector<uint8_t>& PresentedPixels() const { return presentedPixels; }
  const std::array<Rgb, kPaletteSize>& PresentedPalette() const { return presentedPalette; }
  // How many refreshes found a changed screen and presented it.
  uint64_t PresentCount() const { return presentCount; }
  // Key bytes typed and not yet read, and keystrokes still to come.
  int PendingKeyBytes() const;
  std::size_t ScriptedKeysLeft() const { return script.size(); }
  // Keystrokes lost because the 15-keystroke buffer was full.
  uint64_t DroppedKeystrokes() const { return droppedKeystrokes; }
  // Makes InitGraph fail with this message (display-failure tests).
  void FailInitGraph(const std::string& message) { initGraphError = message; }

  bool InitGraph(std::string& errorMessage) override;
  void CloseGraph() override;
  bool KeyAvailable() override;
  uint8_t ReadKeyCode() override;
  void StartTone(uint16_t hz) override;
  void StopTone() override;
  void DelayMs(uint16_t ms) override;
  int ClockHundredths() override;
  uint32_t TimeOfDayMs() override;
  uint64_t MonotonicMicros() override { return nowMicros; }
  void WaitUntilMicros(uint64_t micros) override;
  void BeforeFlip() override;
  void AfterFlip() override;
  void SetTextColour(int colour) override;
  void WriteConsoleText(const std::string& text, bool lineEnd) override;
  void SetBreakCheck(bool enabled) override;
  void WriteErrorText(const std::string& text) override;

 private:
  static uint64_t RefreshMicros(uint64_t index);
  void AdvanceTo(uint64_t micros, bool wakeOnKey = false);
  void Refresh();
  void Present();
  void ReachStopTime();
  void DeliverDueKeys();
  int WaitingKeystrokes() const;

  GraphicsDevice& gfx;
  uint32_t startTimeOfDayMs;
  uint64_t nowMicros = 0;
  uint64_t stopAtMicros = UINT64_MAX;
  uint64_t nextRefreshIndex = 1;
  bool flippedSinceRefresh = false;
  bool displayOpen = false;
  bool breakCheck = true;
  std::string initGraphError;
  std::deque<ScriptedKey> script;              // not yet typed, in time order
  std::deque<std::vector<uint8_t>> keyBuffer;  // typed, not yet read
  std::size_t keyByteOffset = 0;               // bytes of keyBuffer.front() already read
  uint64_t droppedKeystrokes = 0;
  std::vector<ToneEvent> toneLog;
  std::string console;
  std::vector<ConsoleRun> consoleRuns;
  std::string errors;
  int textColour = 7;
  std::vector<uint8_t> presentedPixels;
  std::array<Rgb, kPaletteSize> presentedPalette{};
  bool presentedOnce = false;
  int presentedPage = 0;
  uint64_t presentedPageVersion = 0;
  uint64_t presentedPaletteVersion = 0;
  uint64_t presentCount = 0;
  std::function<void()> stopHandler;
  std::function<void(uint64_t)> refreshHandler;
};

}  // namespace molvex
