#include "render/panels.h"

#include <string>

#include "game_state.h"
#include "render/cell_drawing.h"
#include "render/display.h"
#include "render/page_flip.h"
#include "render/side_boxes.h"
#include "settings/game_layout.h"

namespace molvex {

namespace {

void DrawPanelsOnce(Display& display, const GameLayout& layout, const GameState& game) {
  GraphicsDevice& gfx = display.gfx;
  gfx.SetColor(11);
  gfx.SetTextStyle(DefaultFont, HorizDir, 1);
  // The bar cells under the level text are put back first: the text is
  // drawn over whatever it said before.
  DrawCellImage(display, 7, 0, 8, 4, 1, kSolidStyle);
  DrawCellImage(display, 8, 0, 8, 4, 1, kSolidStyle);
  gfx.OutTextXY(287, 48, "Level " + std::to_string(game.level));
  // The inside of the left box, from its right end.
  const int box = LeftBoxColumn(layout);
  for (int column = box + kBoxColumns - 2; column > box; --column) {
    for (int row = kBoxBottomRow; row >= kBoxTopRow; --row) RestoreCell(display, column, row);
  }
  gfx.SetTextStyle(TriplexFont, HorizDir, 1);
  gfx.SetTextJustify(CenterText, TopText);
  gfx.SetUserCharSize(3, 4, 1, 2);
  gfx.SetColor(12);
  const int x = CellX(layout.leftColumn) - 107;
  gfx.OutTextXY(x, 158, std::to_string(game.score));
  gfx.OutTextXY(x, 178, std::to_string(game.lines));
  gfx.SetTextJustify(LeftText, TopText);
}

}  // namespace

void DrawPanels(Display& display, const GameLayout& layout, const GameState& game,
                PanelPages pages) {
  DrawPanelsOnce(display, layout, game);
  if (pages == PanelPages::Both) FlipPage(display);
  DrawPanelsOnce(display, layout, game);
}

}  // namespace molvex
