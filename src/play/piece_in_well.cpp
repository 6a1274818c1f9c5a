/*
 * Tests the falling piece's 4x4 box against the well, paints it, wipes it and finally writes its
 * blocks into the well's cells. Box indexes start at 1, so block (c, r) lies at pieceColumn + c -
 * 1, pieceRow + r - 1. Drawing and locking use the current position, but erasing uses the previous
 * one, so callers must erase before they update it.
 */
#include "play/piece_in_well.h"

#include "platform/platform.h"
#include "play/piece.h"
#include "play/play_sounds.h"
#include "render/cell_drawing.h"
#include "render/display.h"
#include "settings/game_layout.h"
#include "settings/settings.h"
#include "well.h"

namespace molvex {

bool PieceResting(const PieceState& piece, const Well& well) {
  for (int c = 1; c <= 4; ++c) {
    for (int r = 1; r <= 4; ++r) {
      // Row pieceRow + r is one below the block: with pieceRow 5 and r 2 the block is in row 6 and
      // row 7 is tested.
      if (piece.currentBox.At(c, r).occupied &&
          well.Occupied(piece.pieceColumn + c - 1, piece.pieceRow + r)) {
        return true;
      }
    }
  }
  return false;
}

void DrawPiece(Display& display, const PieceState& piece, const GameLayout& layout, int colour) {
  for (int r = 1; r <= 4; ++r) {
    const int row = piece.pieceRow + r - 1;
    if (row < kTopVisibleRow) continue;
    for (int c = 1; c <= 4; ++c) {
      const BoxCell& cell = piece.currentBox.At(c, r);
      if (!cell.occupied) continue;
      DrawCellImage(display, piece.pieceColumn + c - 1, row, colour, cell.connectionKind,
                    cell.orientation, layout.solidPieces);
    }
  }
}

void ErasePiece(Display& display, const PieceState& piece, const Well& well,
                const GameLayout& layout) {
  // Goes over the whole box, not the piece's shape, so currentBox may already have changed.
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
      // Restoring a taken cell would wipe a locked block off the page.
      if (!well.Occupied(column, row)) RestoreCell(display, column, row);
    }
  }
}

void LockPiece(const PieceState& piece, Well& well, const Settings& settings, Platform& platform,
               int colour) {
  if (settings.SoundOn()) PlayLockSound(platform);
  for (int c = 1; c <= 4; ++c) {
    for (int r = 1; r <= 4; ++r) {
      const BoxCell& box = piece.currentBox.At(c, r);
      if (!box.occupied) continue;
      const int column = piece.pieceColumn + c - 1;
      const int row = piece.pieceRow + r - 1;
      // A block outside the well is dropped, not stored.
      if (!Well::Contains(column, row)) continue;
      Cell& cell = well.At(column, row);
      cell.occupied = 1;
      cell.colour = static_cast<uint8_t>(colour);
      cell.connectionKind = static_cast<uint8_t>(box.connectionKind);
      cell.orientation = static_cast<uint8_t>(box.orientation);
    }
  }
}

}  // namespace molvex
