/*
 * Draws the score, lines and level panels into a fresh play world and reads the pixels back.
 * Drawing for both pages has to leave them alike and swap the shown page, while drawing for the
 * drawing page alone must not flip. Other tests check that a redraw wipes the old level and that
 * scores stay centred.
 */
#include "render/panels.h"

#include <gtest/gtest.h>

#include "play/play_world.h"
#include "render/cell_drawing.h"
#include "render/play_screen.h"

namespace molvex {
namespace {

using test::PlayWorld;

TEST(DrawPanels, ShowsTheNumbersOnBothPagesWithOneFlip) {
  PlayWorld world;
  Program& program = world.program;
  program.game.score = 1300;
  program.game.lines = 12;
  const int shownBefore = program.display.render.visiblePage;
  DrawPanels(program.display, program.layout, program.game, PanelPages::Both);
  EXPECT_NE(program.display.render.visiblePage, shownBefore);
  const int x = CellX(program.layout.leftColumn - 9);
  const auto page0 = test::PagePixels(world.gfx, 0, x, CellY(9), 6 * 18, 4 * 12);
  EXPECT_EQ(page0, test::PagePixels(world.gfx, 1, x, CellY(9), 6 * 18, 4 * 12));
  EXPECT_EQ(test::PagePixels(world.gfx, 0, CellX(5), CellY(0), 4 * 18, 12),
            test::PagePixels(world.gfx, 1, CellX(5), CellY(0), 4 * 18, 12));
  // Two blank boxes would also be equal, so some pixels in the number colour 12 must be present.
  int lit = 0;
  for (uint8_t pixel : page0) lit += pixel == 12;
  EXPECT_GT(lit, 0);
  DrawPanels(program.display, program.layout, program.game, PanelPages::DrawingPageOnly);
  // Still unequal because the earlier call flipped the page; a second flip would bring back
  // shownBefore.
  EXPECT_NE(program.display.render.visiblePage, shownBefore) << "no flip when asked for none";
}

// The bar cells put back under the level text cover the old digit.
TEST(DrawPanels, TheNewLevelLeavesNoTraceOfTheOld) {
  PlayWorld fresh;
  fresh.program.game.level = 9;
  DrawPanels(fresh.program.display, fresh.program.layout, fresh.program.game, PanelPages::Both);
  PlayWorld raised;
  raised.program.game.level = 8;
  DrawPanels(raised.program.display, raised.program.layout, raised.program.game, PanelPages::Both);
  raised.program.game.level = 9;
  DrawPanels(raised.program.display, raised.program.layout, raised.program.game, PanelPages::Both);
  for (int page : {0, 1}) {
    // Columns 7 and 8 of the top bar span x 313 to 348, which takes in the digit.
    EXPECT_EQ(test::PagePixels(raised.gfx, page, CellX(7), CellY(0), 2 * 18, 12),
              test::PagePixels(fresh.gfx, page, CellX(7), CellY(0), 2 * 18, 12));
  }
}

// However many digits, the score stays centred on its box.
TEST(DrawPanels, ScoresOfAnyLengthStayCentred) {
  for (int32_t score : {0, 5, 1300, 47110, 300000}) {
    PlayWorld world;
    Program& program = world.program;
    program.game.score = score;
    DrawPanels(program.display, program.layout, program.game, PanelPages::DrawingPageOnly);
    const int page = world.gfx.ActivePage();
    int minX = kScreenWidth, maxX = -1;
    // These rows hold the score alone; the lines number, also in colour 12, starts at y 178.
    for (int y = 158; y < 176; ++y) {
      for (int x = CellX(program.layout.leftColumn - 9); x < CellX(program.layout.leftColumn - 3);
           ++x) {
        if (world.gfx.PixelAt(page, x, y) != 12) continue;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
      }
    }
    // The start values leave maxX below minX, so a score that drew nothing fails here.
    ASSERT_GE(maxX, minX) << score;
    EXPECT_NEAR((minX + maxX) / 2.0, program.layout.leftColumn * 18 + 80, 2.0) << score;
  }
}

}  // namespace
}  // namespace molvex
