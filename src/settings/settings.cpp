#include "settings/settings.h"

namespace molvex {

void DeriveGameTypeValues(Settings& settings) {
  // Values other than the two each option produces leave the derived
  // values as they were.
  if (settings.pieceType == 0) settings.solidPieces = true;
  if (settings.pieceType == 1) settings.solidPieces = false;
  if (settings.gameType == 0) {
    settings.extendedGame = false;
    settings.leftColumn = 2;
    settings.rightColumn = 11;
  } else if (settings.gameType == 1) {
    settings.extendedGame = true;
    settings.leftColumn = 0;
    settings.rightColumn = 13;
  }
}

}  // namespace molvex
