// Entry point of the browser build: the graphics device and the web backend
// on the page's storage, and the same program as on the desktop.

#include <emscripten.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/core/platform_core.h"
#include "platform/core/virtual_clock_machine.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/web/web_machine.h"
#include "platform/web/web_page.h"
#include "program.h"
#include "replay/game_recorder.h"
#include "replay/program_version.h"
#include "replay/recording_platform.h"
#include "screen.h"
#include "screen_name.h"
#include "shell/run_program.h"
#include "shell/settings_file_check.h"
#include "shell/watch_replay.h"

namespace {

// Tells the page the bindings, the screen and the game's progress whenever
// they change: the touch buttons send the bound keys, the name entry brings
// up the device keyboard, and tests follow the game.
class GameViewPublisher {
 public:
  GameViewPublisher(const molvex::Program& program, const molvex::PlatformCore& platform)
      : program(program), platform(platform) {}

  void operator()(bool readingKey) {
    molvex::web::GameView view{};
    for (int i = 0; i < molvex::KeyBindings::kCount; ++i) {
      view.bindings[static_cast<std::size_t>(i)] = program.keyBindings.Slot(i);
    }
    const molvex::GameState& game = program.game;
    view.progress = {game.score,
                     game.level,
                     game.lines,
                     program.piece.pieceRow,
                     program.piece.pieceColumn,
                     program.sequence.sequenceIndex,
                     game.gameOver ? 1 : 0,
                     static_cast<int32_t>(platform.Keys().BytesRead()),
                     program.menu.menuChoice,
                     readingKey ? 1 : 0};
    view.well = WellText();
    view.box = BoxText();
    if (published && view == last && lastScreen == program.screen) return;
    published = true;
    last = view;
    lastScreen = program.screen;
    molvex::web::PublishGameView(view, molvex::ScreenName(program.screen));
  }

 private:
  std::string WellText() const {
    std::string text;
    for (int row = molvex::kTopVisibleRow; row <= molvex::kBottomRow; ++row) {
      if (row > molvex::kTopVisibleRow) text += '/';
      for (int column = program.layout.leftColumn; column <= program.layout.rightColumn; ++column) {
        text += program.well.At(column, row).occupied ? 'X' : '.';
      }
    }
    return text;
  }

  std::string BoxText() const {
    std::string text;
    for (int row = 1; row <= 4; ++row) {
      for (int column = 1; column <= 4; ++column) {
        text += program.piece.currentBox.At(column, row).occupied ? 'X' : '.';
      }
    }
    return text;
  }

  const molvex::Program& program;
  const molvex::PlatformCore& platform;
  bool published = false;
  molvex::web::GameView last{};
  molvex::Screen lastScreen = molvex::Screen::Title;
};

// Where the page puts a replay to watch (web/page.js).
constexpr const char* kReplayPath = "/replay.mlr";
// Beside it when the page's tests check the replay rather than watch it.
constexpr const char* kReplayCheckPath = "/replay-check";

}  // namespace

// The page's "Load HIGH.MLV..." asks this between two waits of the game: ""
// for a file the start-up loads, else why it would not. The page frees the
// answer.
extern "C" EMSCRIPTEN_KEEPALIVE char* MolvexCheckSettingsFile(const char* bytes,
                                                              std::size_t length) {
  return strdup(molvex::SettingsFileRefusal(std::string(bytes, length)).c_str());
}

int main() {
  // HIGH.MLV lives in the current directory, which is the browser's storage.
  molvex::web::MountStorage();
  molvex::GraphicsDevice gfx;
  molvex::WebMachine machine;
  molvex::PlatformCore platform(gfx, machine);
  // A page opened with a replay link watches it instead (the page put it
  // there; the browser's own storage is never read for it).
  if (std::FILE* replay = std::fopen(kReplayPath, "rb")) {
    std::fclose(replay);
    std::FILE* check = std::fopen(kReplayCheckPath, "rb");
    if (check != nullptr) std::fclose(check);
    // A check goes in virtual time, as the headless runner's does.
    molvex::VirtualClockMachine virtualClock(machine);
    molvex::PlatformCore checking(gfx, virtualClock);
    int status = 1;
    try {
      status = check != nullptr ? molvex::WatchReplayFile(kReplayPath, checking, gfx, false)
                                : molvex::WatchReplayFile(kReplayPath, platform, gfx);
    } catch (const molvex::ProgramExit& exit) {
      status = exit.status;
    }
    molvex::web::ProgramEnded(status);
    return status;
  }
  molvex::RecordingPlatform recording(platform);
  molvex::GameRecorder recorder(recording, molvex::ProgramVersion());
  molvex::Program program(recording, gfx);
  program.watch = &recorder;
  machine.SetWaitObserver(GameViewPublisher(program, platform));
  // The browser compiles each function of the program at its first call,
  // which takes longer than the short tones of a sound: the calls a sound
  // makes after its first tone are made once, silently, before the game.
  platform.StopTone();
  platform.DelayMs(0);
  const int status = molvex::RunProgram(program);
  molvex::web::ProgramEnded(status);
  return status;
}
