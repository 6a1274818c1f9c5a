#pragma once

// What a backend must provide: the template every platform fills in. The
// shared core (platform_core.h) holds every rule the game relies on (the key
// buffer, the tone threshold, the refresh pacing, the flip wait, the clock,
// Pause); a backend only adapts its machine: a clock, sleeping, input,
// showing a page, a speaker and a console. Read it as a checklist.

#include <cstdint>
#include <string>

#include "platform/core/key_buffer.h"
#include "platform/graphics.h"

namespace molvex {

// Where a backend reports what happened on its machine. Calls may come from
// inside PollInput and Sleep only.
class InputSink {
 public:
  // A key press, already turned into the PC's bytes (keys.h).
  virtual void TypeKeystroke(const Keystroke& keystroke) = 0;
  // The window was closed or the process asked to end: the next wait throws
  // QuitRequest.
  virtual void RequestQuit() = 0;
  // The Pause key. The core freezes the game until the next key.
  virtual void PressPause() = 0;
  // The window lost or regained the keyboard focus, or was minimised (lost
  // from sight: reported as a focus loss). Losing it pauses the game as the
  // Pause key does, until the first key after it comes back.
  virtual void ChangeFocus(bool focused) = 0;
  // The window lost its picture (exposed, resized, fullscreen): the page is
  // presented again at the next refresh, even if it did not change.
  virtual void InvalidateDisplay() = 0;

 protected:
  ~InputSink() = default;
};

// The page to show. Its palette indices are gfx.PagePixels(page); their
// colours gfx.PresentedColour(index) (ConvertPageToArgb in present.h does
// both).
struct PageToPresent {
  const GraphicsDevice& gfx;
  int page;
  // What differs from the last present; the whole page when the last
  // present showed another page or palette, or the display was invalidated.
  PageRect changed;
  // What changed on this page since it was last presented (the whole page
  // the first time), for a backend that keeps a copy of each page.
  PageRect changedOnPage;
};

struct SleepRequest {
  // On the backend's clock (Machine::NowMicros).
  uint64_t untilMicros = 0;
  // A key poll's short sleep: it need not end exactly at untilMicros, so a
  // backend should not spin for it.
  bool nap = false;
  // A wait that only a key can end (ReadKeyCode): a backend that knows no
  // key will ever come may end the run here.
  bool endlessKeyWait = false;
};

// A backend whose screen sets the pace itself (the browser's animation
// frames) reports its refreshes instead of the core's own 60 Hz grid.
struct RefreshMoments {
  uint64_t count = 0;       // refreshes so far; the core presents once per new one
  uint64_t nextMicros = 0;  // when the next is expected (Machine::NowMicros)
};

class Machine {
 public:
  virtual ~Machine() = default;

  // Time.
  // A monotonic clock in microseconds; it never stops, not even for Pause.
  virtual uint64_t NowMicros() = 0;
  // Milliseconds since local midnight when the program started (called once).
  virtual uint32_t StartTimeOfDayMs() = 0;

  // Waiting.
  // Sleeps until request.untilMicros at the latest. May return earlier (on
  // input, or to stay responsive): the core loops until its deadline, so
  // short waits may be spun. Reports what arrived meanwhile to sink.
  virtual void Sleep(const SleepRequest& request, InputSink& sink) = 0;

  // Input.
  // Reports every event that has arrived (keystrokes, quit, pause, focus,
  // lost picture) to sink, without waiting. Called at every step of a wait:
  // keep it cheap when nothing is there.
  virtual void PollInput(InputSink& sink) = 0;

  // Display.
  // Opens the window (or its stand-in). On failure returns false with the
  // reason in errorMessage.
  virtual bool OpenDisplay(std::string& errorMessage) = 0;
  // Closes it; harmless when it is not open.
  virtual void CloseDisplay() = 0;
  // Shows the page. Called at a refresh, only while the display is open and
  // only when the picture changed.
  virtual void Present(const PageToPresent& page) = 0;
  // True when the backend wants every refresh of the grid seen (Refreshed),
  // even without a picture to present; the core then wakes for each one.
  virtual bool WatchesEveryRefresh() const { return false; }
  // Called after each refresh, after any present, with the backend's clock.
  virtual void Refreshed(uint64_t /*micros*/) {}
  // True to present a changed picture at once when the last present is at
  // least a frame old, the 60 Hz grid starting again from there: a key shows
  // sooner, still never more than one present per frame. False keeps the
  // fixed grid (the headless backend's reproducible virtual time).
  virtual bool PresentsAtOnce() const { return false; }
  // The program froze (the Pause key, or the window out of sight) or goes
  // on. A backend may say so on its screen, over the picture and never on
  // the pages; it returns true when that changes what its screen shows, so
  // the page is presented again.
  virtual bool ShowPause(bool /*paused*/) { return false; }
  // Optional: return true and fill moments when the screen paces itself.
  // Left false, the core keeps its own 60 Hz grid.
  virtual bool ScreenRefreshes(RefreshMoments& /*moments*/) { return false; }
  // For a screen that paces itself: the core has work for its next refresh
  // (a page to present, a flip waiting) and is about to sleep until it; a
  // screen that refreshes only when asked (the browser's animation frames)
  // asks for one here.
  virtual void RequestScreenRefresh() {}

  // Sound.
  // The speaker plays hz from micros (the backend's clock) on; 0 is silence.
  // Render it at that stamp plus a fixed latency, so tone lengths keep.
  virtual void SetTone(uint64_t micros, uint16_t hz) = 0;

  // Console.
  // The game's own text (the banner, the goodbye) in one of 16 colours.
  virtual void SetTextColour(int colour) = 0;
  virtual void WriteConsoleText(const std::string& text, bool lineEnd) = 0;
  // Start-up and save failures: standard error, or where a user sees them.
  virtual void WriteErrorText(const std::string& text) = 0;
  // Whether the console's interrupt key (Ctrl-C) may end the program.
  virtual void SetBreakCheck(bool enabled) = 0;
};

}  // namespace molvex
