#include "play/piece_in_well.h"

#include "play/piece.h"
#include "play/play_sounds.h"
#include "program.h"
#include "render/cell_drawing.h"

namespace molvex {

bool PieceResting(const PieceState& piece, const Well& well) {
  for (int c = 1; c <= 4; ++c) {
    for (int r = 1; r <= 4; ++r) {
      if (piece.currentBox.At(c, r).occupied &&
          well.Occupied(piece.pieceColumn + c - 1, piece.pieceRow + r)) {
        return true;
      }
    }
  }
  return false;
}

void DrawPiece(Program& program, int colour) {
  const PieceState& piece = program.piece;
  for (int r = 1; r <= 4; ++r) {
    const int row = piece.pieceRow + r - 1;
    if (row < kTopVisibleRow) continue;
    for (int c = 1; c <= 4; ++c) {
      const BoxCell& cell = piece.currentBox.At(c, r);
      if (!cell.occupied) continue;
      DrawCellImage(program, piece.pieceColumn + c - 1, row, colour, cell.connectionKind,
                    cell.orientation, program.layout.solidPieces);
    }
  }
}

void ErasePiece(Program& program) {
  const PieceState& piece = program.piece;
  const GameLayout& layout = program.layout;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      const int column = piece.previousColumn + i;
      const int row = piece.previousRow + j;
      // Walls and floor are occupied, so the free cells of the box always lie
      // in the visible well; the bounds only make sure that no cell without a
      // saved background is ever put back.
      if (row < kTopVisibleRow || row > kBottomRow || column < layout.leftColumn ||
          column > layout.rightColumn) {
        continue;
      }
      if (!program.well.Occupied(column, row)) RestoreCell(program, column, row);
    }
  }
}

void LockPiece(Program& program, int colour) {
  PieceState& piece = program.piece;
  if (program.settings.SoundOn()) PlayLockSound(program.platform);
  for (int c = 1; c <= 4; ++c) {
    for (int r = 1; r <= 4; ++r) {
      const BoxCell& box = piece.currentBox.At(c, r);
      if (!box.occupied) continue;
      const int column = piece.pieceColumn + c - 1;
      const int row = piece.pieceRow + r - 1;
      if (!Well::Contains(column, row)) continue;
      Cell& cell = program.well.At(column, row);
      cell.occupied = 1;
      cell.colour = static_cast<uint8_t>(colour);
      cell.connectionKind = static_cast<uint8_t>(box.connectionKind);
      cell.orientation = static_cast<uint8_t>(box.orientation);
    }
  }
}

}  // namespace molvex
