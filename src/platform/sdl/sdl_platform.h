#pragma once

// The real backend: an SDL2 window, keyboard and audio device, the system
// clock and the terminal. SDL stays behind this header.

#include <memory>

#include "platform/graphics.h"
#include "platform/platform.h"

namespace molvex {

class SdlPlatform : public Platform {
 public:
  explicit SdlPlatform(GraphicsDevice& gfx);
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;
  ~SdlPlatform() override;

  bool InitGraph(std::string& errorMessage) override;
  void CloseGraph() override;
  bool KeyAvailable() override;
  uint8_t ReadKeyCode() override;
  void StartTone(uint16_t hz) override;
  void StopTone() override;
  void DelayMs(uint16_t ms) override;
  int ClockHundredths() override;
  uint32_t TimeOfDayMs() override;
  uint64_t MonotonicMicros() override;
  void WaitUntilMicros(uint64_t micros) override;
  void BeforeFlip() override;
  void AfterFlip() override;
  void SetTextColour(int colour) override;
  void WriteConsoleText(const std::string& text, bool lineEnd) override;
  void SetBreakCheck(bool enabled) override;
  void WriteErrorText(const std::string& text) override;

  // The program ends with a failure: what it wrote on standard error, or why
  // the display could not be opened, is shown in a message box as well when
  // standard error is not a terminal (a launch from the desktop).
  void ShowFailure();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace molvex
