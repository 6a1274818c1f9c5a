#pragma once

// What the Game Type and Piece Type options make of a game: how its blocks
// are drawn, which pieces fall and which columns of the well it plays in.

#include <cstdint>

#include "settings/settings.h"

namespace molvex {

struct GameLayout {
  bool solidPieces = true;
  bool extendedGame = false;
  // The first and last play columns of the well.
  int16_t leftColumn = 2;
  int16_t rightColumn = 11;

  // Values other than the two each option produces leave the layout as it was.
  void Follow(const Settings& settings);
};

}  // namespace molvex
