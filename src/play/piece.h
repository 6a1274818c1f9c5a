#pragma once

// A piece is a 4x4 box of block cells at a well position.

#include <array>
#include <cstdint>

#include "numbered.h"

namespace molvex {

struct BoxCell {
  bool occupied = false;
  int16_t connectionKind = 0;
  int16_t orientation = 0;
};

// Indexed [column 1..4][row 1..4].
struct PieceBox {
  std::array<std::array<BoxCell, 4>, 4> cells{};
  BoxCell& At(int column, int row) { return Numbered(Numbered(cells, column), row); }
  const BoxCell& At(int column, int row) const { return Numbered(Numbered(cells, column), row); }
};

// The falling piece and the next piece.
struct PieceState {
  PieceBox currentBox;
  PieceBox nextBox;
  int16_t pieceKind = 0;
  int16_t nextKind = 0;
  uint8_t pieceColour = 1;
  uint8_t nextColour = 1;
  int16_t pieceColumn = 6;
  int16_t pieceRow = -1;
  int16_t previousColumn = 6;
  int16_t previousRow = -1;
};

}  // namespace molvex
