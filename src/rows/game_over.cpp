#include "rows/game_over.h"

#include "render/cell_drawing.h"
#include "render/display.h"
#include "render/page_flip.h"
#include "settings/game_layout.h"
#include "well.h"

namespace molvex {

namespace {

constexpr int kGreyBlockColour = 7;
constexpr int kGreyGapColour = 8;

struct CellLook {
  int colour;
  int kind;
  int orientation;
};

// A block keeps its shape in grey; the gaps between blocks join into
// horizontal bars, closed where a block or a wall is beside them.
CellLook GreyLook(const Well& well, int column, int row) {
  const Cell& cell = well.At(column, row);
  if (cell.occupied) return {kGreyBlockColour, cell.connectionKind, cell.orientation};
  const bool leftTaken = well.Occupied(column - 1, row);
  const bool rightTaken = well.Occupied(column + 1, row);
  if (leftTaken && rightTaken) return {kGreyGapColour, 0, 0};
  if (leftTaken) return {kGreyGapColour, 1, 3};
  if (rightTaken) return {kGreyGapColour, 1, 1};
  return {kGreyGapColour, 4, 1};
}

void DrawGreyRow(Display& display, const Well& well, const GameLayout& layout, int row) {
  for (int column = layout.leftColumn; column <= layout.rightColumn; ++column) {
    const CellLook look = GreyLook(well, column, row);
    DrawCellImage(display, column, row, look.colour, look.kind, look.orientation, kSolidStyle);
  }
}

}  // namespace

void ShowGameOver(Display& display, const Well& well, const GameLayout& layout) {
  for (int row = kTopVisibleRow; row <= kBottomRow; ++row) {
    DrawGreyRow(display, well, layout, row);
    FlipPage(display);
    DrawGreyRow(display, well, layout, row);
  }
  GraphicsDevice& gfx = display.gfx;
  gfx.SetTextStyle(TriplexFont, HorizDir, 5);
  gfx.SetUserCharSize(4, 4, 4, 4);
  gfx.SetTextJustify(CenterText, CenterText);
  gfx.SetColor(6);
  gfx.OutTextXY(312, 171, "GAME OVER");
  // Only the shown page gets the caption; the other keeps the plain grey well.
  FlipPage(display);
}

}  // namespace molvex
