#pragma once

// Runs whole games on the headless backend, in virtual time, with a probe
// that looks at the program once every virtual millisecond.

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/graphics.h"
#include "platform/headless/headless_platform.h"
#include "play/game_progress.h"
#include "program.h"
#include "render/block_images.h"
#include "render/colour_schemes.h"
#include "render/open_display.h"
#include "render/palette.h"
#include "screens/start_game.h"
#include "support/temporary_directory.h"

namespace molvex::test {

class GameRun {
 public:
  explicit GameRun(int gameType = 0, uint32_t startTimeOfDayMs = HeadlessPlatform::kNoonMs)
      : platform(gfx, startTimeOfDayMs), program(platform, gfx), startMs(startTimeOfDayMs) {
    program.settings.gameType = static_cast<int8_t>(gameType);
    program.layout.Follow(program.settings);
    ResetGame(program.game, program.display);
    OpenDisplay(program.display);
    SetStartPalette(program.gfx);
    // As after a game: no piece is under control until the first one enters,
    // so probes that wait for pieceEnd 0 skip the set-up of the first game.
    program.game.pieceEnd = 1;
    // A game that scores saves the top-ten tables: into a directory of its
    // own, without disk flushes (see TestProgram).
    program.settingsFile.path = directory.Path() + "/HIGH.MLV";
    program.settingsFile.store = MakeCommittedFileStore(program.platform, FlushPolicy::NoFlush);
  }
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  // Games start at this level and height without showing the Level and
  // Height screen, each with a new piece sequence.
  void ChooseLevel(int level, int height) {
    program.levelChoice.lastLevel = static_cast<uint8_t>(level);
    program.levelChoice.lastHeight = static_cast<uint8_t>(height);
    program.menu.repeatChoice = true;
  }

  bool Keys(const std::string& script) {
    std::string error;
    return platform.QueueScript(script, error);
  }

  // Plays games one after another until virtual time reaches untilMs (or,
  // with once, until the first game returns). The probe runs at every
  // virtual millisecond. Returns the number of games that ended.
  int Run(uint64_t untilMs, const std::function<void()>& probe = {}, bool once = false) {
    const uint64_t until = untilMs * 1000;
    platform.SetStopHandler([this, until, &probe] {
      if (probe) probe();
      // A game that scored ends with the name entry and the top-ten table:
      // leave both at once with an empty name.
      if (program.screen == Screen::Name || program.screen == Screen::TopTen) {
        platform.QueueKey({platform.NowMicros(), {kKeyEnter}});
      }
      if (platform.NowMicros() >= until) throw RunStopped{};
      platform.SetStopAtMicros(platform.NowMicros() + 1000);
    });
    platform.SetStopAtMicros(platform.NowMicros() + 1000);
    int games = 0;
    try {
      do {
        PlayGame(program);
        ++games;
      } while (!once);
    } catch (const RunStopped&) {
    }
    platform.SetStopHandler({});
    platform.SetStopAtMicros(UINT64_MAX);
    return games;
  }

  // The hundredths a clock reading shows at a virtual time.
  int HundredthsAt(uint64_t micros) const {
    return static_cast<int>((startMs + micros / 1000) % 1000 / 10);
  }

  // Removed last, once the program has let go of its file.
  test::TemporaryDirectory directory{"molvex-game"};
  GraphicsDevice gfx;
  HeadlessPlatform platform;
  Program program;
  uint32_t startMs;
};

inline int HundredthsBetween(int from, int to) { return to >= from ? to - from : to + 100 - from; }

}  // namespace molvex::test
