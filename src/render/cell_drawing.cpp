#include "render/cell_drawing.h"

#include "program.h"
#include "render/side_boxes.h"

namespace molvex {

namespace {

bool IsImageSlot(int colour, int kind, int orientation) {
  return colour >= 0 && colour < 16 && kind >= 0 && kind < 5 && orientation >= 0 && orientation < 5;
}

}  // namespace

void DrawCellImage(Program& program, int column, int row, int colour, int kind, int orientation,
                   bool solid) {
  if (!solid) {
    kind = 0;
    orientation = 0;
  }
  // Only built images are ever asked for; anything else draws nothing
  // rather than reading outside the table.
  if (!IsImageSlot(colour, kind, orientation)) return;
  const int x = CellX(column) - (program.display.render.xHalfShift ? 9 : 0);
  const int y = CellY(row) + (program.display.render.yHalfShift ? 6 : 0);
  program.gfx.PutImage(x, y, program.display.images.blockImages[colour][kind][orientation], CopyPut);
}

void RestoreCell(Program& program, int column, int row) {
  if (!BackgroundTiles::Contains(column, row)) return;
  program.gfx.PutImage(CellX(column), CellY(row), program.display.backgroundTiles.At(column, row), CopyPut);
}

void ClearPreview(Program& program) {
  const int box = NextBoxColumn(program.layout);
  for (int column = box + 1; column < box + kBoxColumns - 1; ++column) {
    for (int row = kBoxTopRow; row <= kBoxBottomRow; ++row) RestoreCell(program, column, row);
  }
}

}  // namespace molvex
