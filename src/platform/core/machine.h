#pragma once

// What a backend supplies: a Machine, and nothing else. The shared core
// (platform_core.h) turns it into the Platform the game plays on and holds
// every rule the game relies on (the key buffer, the tone threshold, the
// refresh pacing, the flip wait, the clock, Pause, the play keys); a machine
// only adapts its own: a clock, sleeping, input, a screen, a speaker, a
// console and a place for files. Every call is required, none has a default,
// so that a machine built on another (one that replays a recording, say)
// forwards each of them. Read it as the checklist of a new backend.

#include <array>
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
// colours gfx.PresentedPalette() (present.h puts them into a screen's pixels).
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

// A screen that sets the pace itself (the browser's animation frames), in
// place of the core's own 60 Hz grid.
class OwnRefreshes {
 public:
  struct Moments {
    uint64_t count = 0;       // refreshes so far; the core presents once per new one
    uint64_t nextMicros = 0;  // when the next is expected (Machine::NowMicros)
  };
  virtual Moments Current() = 0;
  // The core has work for the next refresh (a page to present, a flip
  // waiting) and is about to sleep until it: a screen that refreshes only
  // when asked asks for one here.
  virtual void Request() = 0;

 protected:
  ~OwnRefreshes() = default;
};

// A machine that looks at the refreshes themselves (screenshots at set
// times), not only at what they present.
class RefreshWatch {
 public:
  // The core wakes for the first refresh at or after this (machine clock),
  // even with no picture to present, and tells Refreshed; UINT64_MAX for
  // none. The refreshes before it with nothing to present are seen only
  // where the core is awake at them anyway: it sleeps through the others
  // and moves its grid on as waking for each would have.
  virtual uint64_t NextWatchedMicros() = 0;

 protected:
  ~RefreshWatch() = default;
};

// How the screen's refreshes come; fixed for the machine's life.
struct ScreenPacing {
  // Null: the core's own 60 Hz grid.
  OwnRefreshes* ownRefreshes = nullptr;
  // On the grid, a changed picture is presented at once when the last
  // present is at least a frame old, the grid starting again from there: a
  // key shows sooner, still never more than one present per frame. False
  // keeps the fixed grid (the reproducible virtual time of the headless
  // machine).
  bool presentsAtOnce = false;
  // Null: the core wakes only for refreshes with work (a present, a flip
  // waiting).
  RefreshWatch* refreshWatch = nullptr;
};

class Machine {
 public:
  virtual ~Machine() = default;

  // Time.
  // A monotonic clock in microseconds; it never stops, not even for Pause.
  virtual uint64_t NowMicros() = 0;
  // Milliseconds since local midnight when the program started (called once;
  // the core wraps a leap second's at midnight).
  virtual uint32_t StartTimeOfDayMs() = 0;
  // The game read the time of day, ms, to seed its random draws: where a game
  // is to be played again elsewhere (a test, a replay), this is its seed.
  virtual void NoteTimeOfDayRead(uint32_t ms) = 0;

  // Waiting and input.
  // Sleeps until request.untilMicros at the latest. May return earlier (on
  // input, or to stay responsive): the core loops until its deadline, so
  // short waits may be spun. Reports what arrived meanwhile to sink.
  virtual void Sleep(const SleepRequest& request, InputSink& sink) = 0;
  // Reports every event that has arrived (keystrokes, quit, pause, focus,
  // lost picture) to sink, without waiting. Called at every step of a wait:
  // keep it cheap when nothing is there.
  virtual void PollInput(InputSink& sink) = 0;
  // The keys bound to the seven piece actions, in the order of the Set
  // Controls screen, when a game begins (playing true) and when it ends.
  // Input devices other than the keyboard send these keys during a game.
  virtual void SetPlayKeys(const std::array<uint8_t, 7>& keys, bool playing) = 0;

  // Screen.
  // Opens the window (or its stand-in). On failure returns false with the
  // reason in errorMessage.
  virtual bool OpenDisplay(std::string& errorMessage) = 0;
  // Closes it; harmless when it is not open.
  virtual void CloseDisplay() = 0;
  // Asked once, when the core starts.
  virtual ScreenPacing Pacing() = 0;
  // Shows the page. Called at a refresh, only while the display is open and
  // only when the picture changed.
  virtual void Present(const PageToPresent& page) = 0;
  // Called after each refresh the core wakes for, after any present, with
  // the machine's clock.
  virtual void Refreshed(uint64_t micros) = 0;
  // The program froze (the Pause key, or the window out of sight) or goes
  // on. A machine may say so on its screen, over the picture and never on
  // the pages; it returns true when that changes what the picture shows, so
  // the page is presented again.
  virtual bool ShowPause(bool paused) = 0;

  // Sound.
  // The speaker plays hz from micros (the machine's clock) on; 0 is silence.
  // Render it at that stamp plus a fixed latency, so tone lengths keep.
  virtual void SetTone(uint64_t micros, uint16_t hz) = 0;

  // Console.
  // The game's own text (the banner, the goodbye) in one of 16 colours.
  virtual void WriteConsoleText(int colour, const std::string& text, bool lineEnd) = 0;
  // Start-up and save failures: standard error, or where a user sees them.
  virtual void WriteErrorText(const std::string& text) = 0;
  // Whether the console's interrupt key (Ctrl-C) may end the program.
  virtual void SetBreakCheck(bool enabled) = 0;

  // Files.
  // The last step of every save: makes the files written so far outlive the
  // program. Returns 0, or the errno of a commit that failed (the save then
  // failed). On a disk, the flushed and renamed file already does.
  virtual int CommitStorage() = 0;
};

}  // namespace molvex
