#pragma once

// What the backend asks of the page's script (web/page.js): one call each,
// so that everything the browser does stays in that script and this side
// only decides when.

#include <array>
#include <cstdint>
#include <string>

namespace molvex::web {

// Input events as the page queues them.
constexpr int kNoInput = -1;
constexpr int kInputPlainKey = 0x100;     // | the key byte
constexpr int kInputExtendedKey = 0x200;  // | the scan code
constexpr int kInputPause = 0x300;        // the Pause key
constexpr int kInputHidden = 0x400;       // the tab was hidden

// The oldest input event not taken yet, or kNoInput.
int TakeInput();
// Gives the browser the main thread until input arrives, an animation frame
// has run, or ms have passed (ms < 0: no time limit). A precise wait ends
// within a fraction of a millisecond of its time; a loose one may end a
// millisecond or so late and costs less.
void WaitForEvent(double ms, bool precise);
// The screen's refreshes since the page started; RequestFrame asks for one
// more (only while there is something to show), which a page that times
// its own refreshes counts at once when the last is a refresh old.
uint32_t FrameCount();
void RequestFrame();
// 640x350 pixels, bytes R, G, B, A each, of which the rectangle at x, y of
// width by height has changed.
void PresentRgba(const uint32_t* pixels, int x, int y, int width, int height);

// A square wave of hz (0: silence) from the moment atMs of the page's clock.
void SetTone(uint16_t hz, double atMs);

void WriteConsole(int colour, const std::string& text);
void WriteError(const std::string& text);
void ShowPaused(bool paused);

// Milliseconds since midnight when the page started (a test may fix it).
double StartTimeOfDayMs();
// The game read the time of day (to seed its random draws): tests that
// compare with the headless runner start it at the same time.
void NoteTimeOfDayRead(uint32_t ms);

// Mounts the browser's storage over the current directory and reads it in;
// false when the browser keeps no files (the game then saves into memory).
bool MountStorage();
// Copies the files to the browser's storage: kept, failed, or not kept for
// want of room.
constexpr int kStorageKept = 0;
constexpr int kStorageFailed = 1;
constexpr int kStorageFull = 2;
int SyncStorage();

// What the page is told about the game: the play keys bound now; score,
// level, lines, piece row and column, pieces drawn, game over and the key
// bytes the game has read (so that a key's effect can be awaited, even a
// move that was blocked), the menu's choice and whether the game waits to
// read a key; the well's
// visible rows top first ("." empty, "X" taken, rows apart by "/") and the
// piece's 4x4 box, row by row.
struct GameView {
  std::array<uint8_t, 7> bindings;
  std::array<int32_t, 10> progress;
  std::string well;
  std::string box;
  bool operator==(const GameView&) const = default;
};
void PublishGameView(const GameView& view, const char* screen);
void ProgramEnded(int status);

}  // namespace molvex::web
