#pragma once

// The counters and flags of one game.

#include <cstdint>

#include "platform/keys.h"

namespace molvex {

struct GameState {
  int32_t score = 0;  // 0..300000: adding stops at the cap
  int16_t level = 0;
  int16_t lines = 0;
  int16_t height = 6;
  int16_t dropDelay = 60;  // hundredths between timed steps at this level
  int16_t stepWait = 60;   // what the next timed step is measured against
  int16_t timerBase = 0;   // ClockHundredths at the last step or piece entry
  int16_t pieceEnd = 0;    // > 0 once the piece is finished; kQuitPieceEnd after Esc
  int16_t piecePoints = 5;
  int16_t dropCountdown = 20;
  int16_t lineTens = 0;
  int8_t schemeIndex = 0;  // -1 fixed scheme, 0..4 level schemes
  bool gameOver = false;
  bool previewShown = false;
  uint8_t playKey = kNoKey;
  bool cancelGame = false;
};

constexpr int32_t kScoreLimit = 300000;
// The pieceEnd that Esc leaves: the game ends without the game-over display.
constexpr int16_t kQuitPieceEnd = 12;

}  // namespace molvex
