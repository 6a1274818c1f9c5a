#pragma once

// The test backend: a virtual clock that moves only inside waits, keys from a
// script, a log of every tone, and the presented frame kept for screenshots.
// A run is reproducible: the same script and start time give the same game.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/platform.h"

namespace molvex {

struct ToneEvent {
  uint64_t micros;  // virtual time since start
  uint16_t hz;      // 0 for silence
};

// One keystroke (one or two bytes) that becomes available at a virtual time.
struct ScriptedKey {
  uint64_t micros;
  std::vector<uint8_t> bytes;
};

class HeadlessPlatform : public Platform {
 public:
  static constexpr uint32_t kNoonMs = 12u * 3600u * 1000u;

  explicit HeadlessPlatform(GraphicsDevice& gfx, uint32_t startTimeOfDayMs = kNoonMs);

  // Scripting. Keys queued for a time already passed arrive at once.
  void QueueKey(const ScriptedKey& key);
  // Parses a key script (the runner's format); its clock starts at the
  // current virtual time. Returns false and sets error on a bad token.
  bool QueueScript(const std::string& script, std::string& error);
  // The run throws RunStopped from the first wait at or after this time.
  void SetStopAtMicros(uint64_t micros) { stopAtMicros = micros; }
  // Serve mode: called instead of throwing when the stop time is reached; it
  // may move the stop time on (or throw RunStopped itself).
  void SetStopHandler(std::function<void()> handler) { stopHandler = std::move(handler); }
  // Called at each virtual refresh after presenting (screenshots at set times).
  void SetRefreshHandler(std::function<void(uint64_t micros)> handler) {
    refreshHandler = std::move(handler);
  }

  uint64_t NowMicros() const { return nowMicros; }
  const std::vector<ToneEvent>& ToneLog() const { return toneLog; }
  const std::string& ConsoleText() const { return console; }
  bool DisplayOpen() const { return displayOpen; }
  // What the last refresh put on screen: palette indices and the 16 colours.
  const std::vector<uint8_t>& PresentedPixels() const { return presentedPixels; }
  const std::array<Rgb, kPaletteSize>& PresentedPalette() const { return presentedPalette; }
  int PendingKeyBytes() const;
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
  const std::string& ErrorText() const { return errors; }

 private:
  void AdvanceTo(uint64_t micros);
  void Present();
  void DeliverDueKeys();

  GraphicsDevice& gfx;
  uint32_t startTimeOfDayMs;
  uint64_t nowMicros = 0;
  uint64_t stopAtMicros = UINT64_MAX;
  uint64_t nextRefreshIndex = 1;
  bool flippedSinceRefresh = false;
  bool displayOpen = false;
  std::string initGraphError;
  std::deque<ScriptedKey> script;               // not yet typed
  std::deque<std::vector<uint8_t>> keyBuffer;   // typed, not yet read (15 keystrokes)
  std::size_t keyByteOffset = 0;                // bytes of keyBuffer.front() already read
  std::vector<ToneEvent> toneLog;
  uint16_t currentTone = 0;
  std::string console;
  std::string errors;
  int textColour = 7;
  std::vector<uint8_t> presentedPixels;
  std::array<Rgb, kPaletteSize> presentedPalette{};
  uint64_t presentedVersion = UINT64_MAX;
  std::function<void()> stopHandler;
  std::function<void(uint64_t)> refreshHandler;
};

}  // namespace molvex
