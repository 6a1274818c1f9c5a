#include "rows/scoring.h"

#include <algorithm>
#include <cstdint>

#include "game_state.h"

namespace molvex {

namespace {

constexpr int16_t kRowFactor[] = {1, 2, 5, 10, 20};

}  // namespace

void CountFallStep(GameState& game) {
  if (game.dropCountdown > 0) --game.dropCountdown;
}

void AddQuickDropBonus(GameState& game) {
  if (game.dropCountdown >= 11) {
    game.piecePoints += 10;
  } else if (game.dropCountdown >= 1) {
    game.piecePoints += 5;
  }
}

void AddLandingPoints(GameState& game) {
  game.piecePoints = static_cast<int16_t>(game.piecePoints + 5 * game.level);
  if (!game.previewShown) game.piecePoints += 5;
}

void AddClearedRows(GameState& game, int rows) {
  // A game can go on for ever once the score has stopped at its limit; the
  // count of rows stops at the largest value it can hold instead of turning
  // negative.
  game.lines = static_cast<int16_t>(std::min<int>(game.lines + rows, INT16_MAX));
  game.piecePoints = static_cast<int16_t>(game.piecePoints * kRowFactor[rows]);
}

void CollectPiecePoints(GameState& game) {
  game.dropCountdown = 20;
  // The panels and the tables are laid out for at most six digits: the score
  // stops at its limit instead of running past it.
  const int32_t sum = game.score + game.piecePoints;
  game.score = sum > kScoreLimit ? kScoreLimit : sum;
  game.piecePoints = 5;
}

}  // namespace molvex
