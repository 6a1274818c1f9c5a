/*
 * Plays one game from the choice of level and height to the high-score check, telling an optional
 * watch when it begins and how it ends. PlayGame takes the ending from PlayGameToEnd's result and
 * from game.pieceEnd.
 */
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
  ShowGameOver(program.display, program.well, program.layout);
  DiscardWaitingKeys(program.platform);
  program.platform.ReadKeyCode();
}

}  // namespace

bool PlayGameToEnd(Program& program) {
  GameState& game = program.game;
  ResetGame(program.game, program.display);
  // Cleared before the choice, since it is tested right after it.
  game.cancelGame = false;
  SelectLevelAndHeight(program);
  if (game.cancelGame) return false;
  PlayPieces(program);
  ShowEnd(program);
  return true;
}

void PlayGame(Program& program) {
  GameWatch* watch = program.watch;
  if (watch != nullptr) watch->GameBegins(program);
  bool played = false;
  try {
    played = PlayGameToEnd(program);
  } catch (const QuitRequest&) {
    // The watch hears of the ending before the request travels on past the high-score check.
    if (watch != nullptr) watch->GameEnds(program, GameEnding::Closed);
    throw;
  }
  if (watch != nullptr) {
    const bool quit = program.game.pieceEnd == kQuitPieceEnd;
    // A cancelled choice is tested first, as pieceEnd only matters once pieces were played.
    watch->GameEnds(program, !played ? GameEnding::Cancelled
                             : quit  ? GameEnding::Esc
                                     : GameEnding::GameOver);
  }
  if (played) InsertHighScore(program);
}

}  // namespace molvex
