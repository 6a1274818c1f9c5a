#pragma once

// Copies of the background under each cell a game can erase: the only
// allocation of a game, made at its start and freed at its end.

#include "platform/graphics.h"
#include "well.h"

namespace molvex {

struct BackgroundTiles {
  static constexpr int kFirstColumn = -13;
  static constexpr int kLastColumn = 23;
  static constexpr int kFirstRow = kTopVisibleRow;
  static constexpr int kLastRow = kBottomRow;
  Image tiles[kLastColumn - kFirstColumn + 1][kLastRow - kFirstRow + 1];
  static constexpr bool Contains(int column, int row) {
    return column >= kFirstColumn && column <= kLastColumn && row >= kFirstRow && row <= kLastRow;
  }
  Image& At(int column, int row) { return tiles[column - kFirstColumn][row - kFirstRow]; }
};

}  // namespace molvex
