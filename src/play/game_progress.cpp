#include "play/game_progress.h"

#include "program.h"
#include "render/colour_schemes.h"
#include "render/palette.h"

namespace molvex {

void ResetGame(Program& program) {
  GameState& game = program.game;
  game.score = 0;
  game.level = 0;
  game.schemeIndex = 0;
  game.lineTens = 0;
  game.gameOver = false;
  game.dropDelay = 60;
  game.stepWait = game.dropDelay;
  game.lines = 0;
  game.dropCountdown = 20;
  game.piecePoints = 5;
  game.height = 6;
  game.previewShown = false;
  // The half shifts belong to the preview and the title only; a game always
  // starts on the plain cell grid.
  program.display.render.xHalfShift = false;
  program.display.render.yHalfShift = false;
  FillColourSchemes(program.display.colourSchemes);
}

void RestartFallTimer(Program& program) {
  program.game.timerBase = static_cast<int16_t>(program.platform.ClockHundredths());
}

}  // namespace molvex
