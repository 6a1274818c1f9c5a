/*
 * Derives the drawing style and the play columns from two options: columns 2..11 make ten, 0..13
 * make fourteen.
 */
#include "settings/game_layout.h"

namespace molvex {

void GameLayout::Follow(const Settings& settings) {
  if (settings.pieceType == 0) solidPieces = true;
  if (settings.pieceType == 1) solidPieces = false;
  if (settings.gameType == 0) {
    extendedGame = false;
    leftColumn = 2;
    rightColumn = 11;
  } else if (settings.gameType == 1) {
    extendedGame = true;
    leftColumn = 0;
    rightColumn = 13;
  }
}

}  // namespace molvex
