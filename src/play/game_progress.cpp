#include "play/game_progress.h"

#include "game_state.h"
#include "platform/platform.h"
#include "render/colour_schemes.h"
#include "render/display.h"
#include "render/palette.h"

namespace molvex {

void ResetGame(GameState& game, Display& display) {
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
  display.render.xHalfShift = false;
  display.render.yHalfShift = false;
  FillColourSchemes(display.colourSchemes);
}

void RestartFallTimer(GameState& game, Platform& platform) {
  game.timerBase = static_cast<int16_t>(platform.ClockHundredths());
}

}  // namespace molvex
