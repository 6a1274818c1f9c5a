#include "play/next_preview.h"

#include "play/piece.h"
#include "play/piece_kinds.h"
#include "render/cell_drawing.h"
#include "render/display.h"
#include "settings/game_layout.h"

namespace molvex {

namespace {

// Where a kind sits in the next box: the box rows to draw, the column offset
// of box column 1 from the last play column, and the half-cell shifts that
// centre shapes of odd width or height.
struct PreviewPlacement {
  int firstRow;
  int columnOffset;
  bool xHalfShift;
  bool yHalfShift;
};

PreviewPlacement PlacementOf(int kind) {
  switch (kind) {
    case kBarKind:
      return {2, 4, false, true};
    case kSquareKind:
      return {2, 5, false, false};
    case 7:
    case 8:
    case 10:
    case 11:
    case 12:
      return {1, 5, true, true};
    default:
      return {1, 5, true, false};
  }
}

}  // namespace

void DrawNextPiece(Display& display, const PieceState& piece, const GameLayout& layout) {
  RenderState& render = display.render;
  ClearPreview(display, layout);
  const PreviewPlacement placement = PlacementOf(piece.nextKind);
  render.xHalfShift = placement.xHalfShift;
  render.yHalfShift = placement.yHalfShift;
  for (int x = 1; x <= 4; ++x) {
    for (int row = placement.firstRow; row <= 3; ++row) {
      const BoxCell& cell = piece.nextBox.At(x, row);
      if (!cell.occupied) continue;
      DrawCellImage(display, layout.rightColumn + x + placement.columnOffset, row + 8,
                    piece.nextColour, cell.connectionKind, cell.orientation, layout.solidPieces);
    }
  }
  render.xHalfShift = false;
  render.yHalfShift = false;
}

}  // namespace molvex
