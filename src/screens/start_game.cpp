#include "screens/start_game.h"

#include "play/game_progress.h"
#include "play/play_game.h"
#include "program.h"
#include "rows/game_over.h"
#include "screens/level_height_screen.h"
#include "screens/new_high_score.h"

namespace molvex {

namespace {

// A game that ended by itself, not by Esc, shows its grey well until a key.
void ShowEnd(Program& program) {
  if (program.game.pieceEnd == kQuitPieceEnd) return;
  program.screen = Screen::GameOver;
  ShowGameOver(program);
  DiscardWaitingKeys(program.platform);
  program.platform.ReadKeyCode();
}

}  // namespace

void PlayGame(Program& program) {
  GameState& game = program.game;
  ResetGame(program);
  game.cancelGame = false;
  SelectLevelAndHeight(program);
  if (game.cancelGame) return;
  PlayPieces(program);
  ShowEnd(program);
  InsertHighScore(program);
}

}  // namespace molvex
