#pragma once

// The browser's side of the platform core: the page's clock, its input,
// its canvas and speaker, its console. Every sleep gives the main thread back
// to the browser (ASYNCIFY); the browser's animation frames are the screen's
// refreshes, asked for only while there is something to show.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/machine.h"
#include "platform/present.h"

namespace molvex {

class WebMachine : public Machine, private OwnRefreshes {
 public:
  WebMachine();

  // Called whenever a wait gives the page the main thread, so that the page
  // can follow what the game shows (bindings for the touch buttons, the
  // screen for the device keyboard); told whether the game waits to read a
  // key (and would take one typed now).
  void SetWaitObserver(std::function<void(bool readingKey)> observer) {
    waitObserver = std::move(observer);
  }

  uint64_t NowMicros() override;
  uint32_t StartTimeOfDayMs() override;
  // The page's tests start the headless runner at the same time of day.
  void NoteTimeOfDayRead(uint32_t ms) override;
  void Sleep(const SleepRequest& request, InputSink& sink) override;
  void PollInput(InputSink& sink) override;
  // The touch buttons send the bound keys of the page's view (web_main.cpp).
  void SetPlayKeys(const std::array<uint8_t, 7>&, bool) override {}
  bool OpenDisplay(std::string& errorMessage) override;
  void CloseDisplay() override;
  ScreenPacing Pacing() override { return {this, false, nullptr}; }
  void Present(const PageToPresent& page) override;
  void Refreshed(uint64_t) override {}
  // The page's note says "Paused" from the Pause key (or a hidden tab) to
  // the keystroke that ends it, beside the canvas.
  bool ShowPause(bool paused) override;
  void SetTone(uint64_t micros, uint16_t hz) override;
  void WriteConsoleText(int colour, const std::string& text, bool lineEnd) override;
  void WriteErrorText(const std::string& text) override;
  void SetBreakCheck(bool enabled) override;
  int CommitStorage() override;

 private:
  // The browser's animation frames.
  Moments Current() override;
  void Request() override;
  void ReportInput(int input, InputSink& sink);

  std::function<void(bool)> waitObserver;
  // The picture on the canvas; the page and palette it was made from.
  std::vector<uint32_t> rgba;
  std::vector<uint8_t> shownPage;
  ScreenColours shownColours{};
  // When the page last gave the browser its main thread.
  uint64_t lastYield = 0;
  // A refresh asked for came at once (the last was a refresh ago), so the
  // wait that follows ends without giving up the main thread.
  bool refreshCame = false;
};

}  // namespace molvex
