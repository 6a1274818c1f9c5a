/*
 * Turns grid cells into pixel positions and copies ready-made images there: a block image to draw
 * a cell, the saved background to erase one. Clearing the preview is a run of such erasures.
 */
#include "render/cell_drawing.h"

#include "render/display.h"
#include "render/side_boxes.h"

namespace molvex {

namespace {

bool IsImageSlot(int colour, int kind, int orientation) {
  return colour >= 0 && colour < 16 && kind >= 0 && kind < 5 && orientation >= 0 && orientation < 5;
}

}  // namespace

void DrawCellImage(Display& display, int column, int row, int colour, int kind, int orientation,
                   bool solid) {
  // Kind 0, orientation 0 is the image bevelled on all four sides, so joined blocks look separate.
  if (!solid) {
    kind = 0;
    orientation = 0;
  }
  // Only built images are ever asked for; anything else draws nothing
  // rather than reading outside the table.
  if (!IsImageSlot(colour, kind, orientation)) return;
  // The half shifts move the image 9 pixels left and 6 down; RestoreCell ignores them and works on
  // whole cells.
  const int x = CellX(column) - (display.render.xHalfShift ? kCellWidth / 2 : 0);
  const int y = CellY(row) + (display.render.yHalfShift ? kCellHeight / 2 : 0);
  display.gfx.PutImage(x, y, display.images.blockImages[colour][kind][orientation], CopyPut);
}

void RestoreCell(Display& display, int column, int row) {
  if (!BackgroundTiles::Contains(column, row)) return;
  display.gfx.PutImage(CellX(column), CellY(row), display.backgroundTiles.At(column, row), CopyPut);
}

void ClearPreview(Display& display, const GameLayout& layout) {
  const int box = NextBoxColumn(layout);
  // The box's own first and last columns are left alone.
  for (int column = box + 1; column < box + kBoxColumns - 1; ++column) {
    for (int row = kBoxTopRow; row <= kBoxBottomRow; ++row) RestoreCell(display, column, row);
  }
}

}  // namespace molvex
