#pragma once

// Everything the game asks of the machine besides drawing: keys, speaker,
// clock, console, the display's lifetime and the saves' last step. One class
// implements it, the shared core (core/platform_core.h), on a Machine
// (core/machine.h): that is all a backend supplies (SDL for the desktop, the
// browser page, headless for tests). Every wait of the game is one of these
// calls, and at each refresh reached inside one of them the visual page is
// presented if it changed.

#include <array>
#include <cstdint>
#include <string>

namespace molvex {

class Platform {
 public:
  virtual ~Platform() = default;

  // InitGraph: opens the window (or its stand-in). On failure returns false
  // and puts the library's message in errorMessage.
  virtual bool InitGraph(std::string& errorMessage) = 0;
  // CloseGraph and RestoreCrtMode in one: the window goes away.
  virtual void CloseGraph() = 0;

  // True while a key byte is pending, including the second byte of an
  // extended key. With nothing pending it may sleep, waking for a key: about
  // a millisecond, or, for a loop that watches only the hundredths, up to
  // their next change (or the one it said it acts at, ClockActsIn).
  virtual bool KeyAvailable() = 0;
  // Waits for a key byte. Extended keys give 0, then their scan code.
  virtual uint8_t ReadKeyCode() = 0;

  // Values up to 18 Hz are ignored: the sounding tone goes on unchanged.
  virtual void StartTone(uint16_t hz) = 0;
  virtual void StopTone() = 0;
  virtual void DelayMs(uint16_t ms) = 0;

  // Hundredths field of the time of day, 0..99.
  virtual int ClockHundredths() = 0;
  // Said by a poll loop that acts on the clock only once the hundredths have
  // moved on this many from its last reading (a fall timer): its next
  // KeyAvailable may then sleep through the changes before that one. A key
  // still wakes it at once.
  virtual void ClockActsIn(int hundredths) = 0;
  // Milliseconds since midnight, for seeding the random generator.
  virtual uint32_t TimeOfDayMs() = 0;
  // A monotonic clock for pacing, in microseconds since start-up.
  virtual uint64_t MonotonicMicros() = 0;
  // Waits (presenting at refreshes) until MonotonicMicros() reaches micros.
  virtual void WaitUntilMicros(uint64_t micros) = 0;

  // Called by FlipPage before it changes the visual page: if a flip already
  // happened since the last refresh, waits for the next refresh, so every page
  // shown is on screen for at least one frame.
  virtual void BeforeFlip() = 0;
  // FlipPage calls this right after the flip.
  virtual void AfterFlip() = 0;

  virtual void SetTextColour(int colour) = 0;
  virtual void WriteConsoleText(const std::string& text, bool lineEnd) = 0;
  virtual void SetBreakCheck(bool enabled) = 0;
  // Start-up and save failures go to standard error, apart from the banner.
  virtual void WriteErrorText(const std::string& text) = 0;

  // The keys bound to the seven piece actions, in the order of the Set
  // Controls screen, when a game begins (playing true) and when it ends.
  // Input devices other than the keyboard send these keys during a game.
  virtual void SetPlayKeys(const std::array<uint8_t, 7>& keys, bool playing) = 0;

  // The last step of every save, once the file is written: makes it outlive
  // the program. Returns 0, or the errno of a commit that failed.
  virtual int CommitStorage() = 0;
};

// Throws away every key byte already waiting, so keys typed ahead do not act
// on the screen that comes next.
inline void DiscardWaitingKeys(Platform& platform) {
  while (platform.KeyAvailable()) platform.ReadKeyCode();
}

// Thrown from a Platform wait when the player closes the window or the
// process is asked to end (SIGTERM, SIGHUP). The shell ends as after "Exit".
struct QuitRequest {};

// Thrown to end the program with an exit status (display failure, start-up
// file errors, a failed final save). Caught only by the entry point.
struct ProgramExit {
  int status;
};

}  // namespace molvex
