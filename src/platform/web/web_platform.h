#pragma once

// The browser backend: the page's canvas, keyboard and WebAudio, its clock,
// and its storage. The game's waits give the main thread back to the browser
// (ASYNCIFY), so the page stays responsive; the browser's animation frames
// are the screen's refreshes.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/web/web_clock.h"
#include "platform/web/web_page.h"

namespace molvex {

class WebPlatform : public Platform {
 public:
  explicit WebPlatform(GraphicsDevice& gfx);

  // Called at every wait, so that the page can follow what the game shows
  // (bindings for the touch buttons, the screen for the device keyboard).
  void SetWaitObserver(std::function<void()> observer) { waitObserver = std::move(observer); }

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

 private:
  static constexpr uint64_t kForever = UINT64_MAX;

  // Takes the page's input, presents at a frame that has run, and tells the
  // observer; the start of every pass of a wait.
  void Service();
  void TakeInput();
  void PushKeystroke(std::vector<uint8_t> bytes);
  void RunPause();
  void RefreshIfDue();
  bool PictureChanged() const;
  void Present();
  // Sleeps until the game clock reaches deadline or done() holds.
  template <typename Done>
  void Wait(uint64_t deadline, Done done);
  bool HasKeyByte() const { return !keys.empty(); }
  web::WebClock& Clock();

  GraphicsDevice& gfx;
  web::WebClock clock;
  bool clockStarted = false;
  std::function<void()> waitObserver;
  std::deque<std::vector<uint8_t>> keys;  // typed, not yet read
  std::size_t keyByteOffset = 0;          // bytes of keys.front() already read
  std::vector<uint32_t> rgba;
  bool displayOpen = false;
  bool pauseRequested = false;
  bool flippedSinceRefresh = false;
  // What the caller of a key poll looked at since the last poll: the poll
  // may sleep until that can change.
  bool hundredthsRead = false;
  bool fineClockRead = false;
  uint32_t framesSeen = 0;
  bool presentedOnce = false;
  int presentedPage = 0;
  uint64_t presentedPageVersion = 0;
  uint64_t presentedPaletteVersion = 0;
  uint16_t toneHz = 0;
  int textColour = 7;
};

template <typename Done>
void WebPlatform::Wait(uint64_t deadline, Done done) {
  for (;;) {
    Service();
    if (done()) return;
    const uint64_t now = Clock().Micros();
    if (now >= deadline) return;
    if (PictureChanged() || flippedSinceRefresh) web::RequestFrame();
    const double ms = deadline == kForever ? -1.0 : static_cast<double>(deadline - now) / 1000.0;
    web::WaitForEvent(ms, true);
  }
}

}  // namespace molvex
