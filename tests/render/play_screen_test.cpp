/*
 * Sets up a complete play screen for each game type and compares it with pictures built
 * independently on a second graphics device. The fixture draws the background, then the screen on
 * one page, flips, draws it on the other and finally puts the panels on both. The tests share that
 * finished state and look mostly at the shown page: frames and labels, the open cells of the well
 * and the boxes, and the planet and border.
 */
#include "render/play_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/play_world.h"
#include "render/backgrounds.h"
#include "render/cell_drawing.h"
#include "render/page_flip.h"
#include "render/panels.h"
#include "support/param_names.h"

namespace molvex {
namespace {

using test::PlayWorld;
using test::Tiles;

// One cell of a frame: where it sits on the grid, and which image of block colour 8 it shows, by
// kind and orientation.
struct FrameCell {
  int column;
  int row;
  int kind;
  int orientation;
};

// The frames as the screen is laid out: bars joined up and down at the
// sides, left and right at the top and bottom, mitred corners.
std::vector<FrameCell> ExpectedFrame(int left, int right) {
  std::vector<FrameCell> cells;
  for (int row = 1; row <= 20; ++row) {
    cells.push_back({left - 1, row, 4, 2});
    cells.push_back({right + 1, row, 4, 2});
  }
  for (int column = left; column <= right; ++column) {
    cells.push_back({column, 0, 4, 1});
    cells.push_back({column, 21, 4, 1});
  }
  cells.insert(
      cells.end(),
      {{left - 1, 0, 2, 3}, {right + 1, 0, 2, 4}, {left - 1, 21, 2, 2}, {right + 1, 21, 2, 1}});
  // Each box is 8 columns wide and spans rows 8 to 13, frame included. The left one covers left -
  // 10 to left - 3, the right one right + 3 to right + 10, so both touch the side bars only at a
  // distance of one column.
  for (int boxLeft : {left - 10, right + 3}) {
    for (int column = boxLeft + 1; column <= boxLeft + 6; ++column) {
      cells.push_back({column, 8, 4, 1});
      cells.push_back({column, 13, 4, 1});
    }
    for (int row = 9; row <= 12; ++row) {
      cells.push_back({boxLeft, row, 4, 2});
      cells.push_back({boxLeft + 7, row, 4, 2});
    }
    cells.insert(
        cells.end(),
        {{boxLeft, 8, 2, 3}, {boxLeft, 13, 2, 2}, {boxLeft + 7, 8, 2, 4}, {boxLeft + 7, 13, 2, 1}});
  }
  return cells;
}

class PlayScreen : public ::testing::TestWithParam<int> {
 protected:
  PlayScreen() : world(GetParam(), HeadlessPlatform::kNoonMs, Tiles::NotYet) {
    Program& program = world.program;
    program.settings.backgroundType = 1;
    program.settings.backgroundPattern = 2;
    program.game.score = 4711;
    program.game.lines = 37;
    program.game.level = 7;
    // Has to come first, because it saves the tiles that the well and the boxes are later compared
    // with. The screen is then drawn twice with a flip between, since one call fills only the page
    // being drawn.
    DrawBackground(program.display, program.layout, program.settings, program.random);
    DrawPlayScreen(program.display, program.layout, program.game);
    FlipPage(program.display);
    DrawPlayScreen(program.display, program.layout, program.game);
    // As the game does once the well is ready: the frame drawn last covers
    // the level text the first panels put on its top bar.
    DrawPanels(program.display, program.layout, program.game, PanelPages::Both);
    left = program.layout.leftColumn;
    right = program.layout.rightColumn;
  }

  PlayWorld world;
  int left = 0;
  int right = 0;
};

TEST_P(PlayScreen, BothPagesAreAlike) {
  EXPECT_EQ(test::PagePixels(world.gfx, 0, 0, 0, kScreenWidth, kScreenHeight),
            test::PagePixels(world.gfx, 1, 0, 0, kScreenWidth, kScreenHeight));
}

// A picture of what the frames and their labels should look like, made on a
// device of its own from the block images and the label texts.
TEST_P(PlayScreen, FramesAndLabelsSitOnTheirCells) {
  Program& program = world.program;
  // A separate device keeps the expected picture away from the pages under test. It holds frames
  // and labels only, so the comparison below is limited to the frame cells.
  GraphicsDevice reference;
  reference.SetGraphMode();
  for (const FrameCell& cell : ExpectedFrame(left, right)) {
    reference.PutImage(CellX(cell.column), CellY(cell.row),
                       program.display.images.blockImages[8][cell.kind][cell.orientation], CopyPut);
  }
  // The labels lie on the frame bars, so they must be written after the cells. Score, for
  // instance, starts at y 144, inside row 8, which covers y 141 to 152.
  reference.SetColor(11);
  reference.SetTextStyle(DefaultFont, HorizDir, 1);
  reference.OutTextXY(right * 18 + 298, 144, "Next");
  reference.OutTextXY(left * 18 + 60, 144, "Score");
  reference.OutTextXY(left * 18 + 59, 204, "Lines");
  reference.OutTextXY(287, 48, "Level 7");
  const int page = world.gfx.VisualPage();
  for (const FrameCell& cell : ExpectedFrame(left, right)) {
    ASSERT_GE(CellX(cell.column), 0);
    // A cell is 18 pixels wide, so its last pixel is at CellX + 17 and may be at most 639, in
    // either well size.
    ASSERT_LE(CellX(cell.column) + 17, 639);
    EXPECT_EQ(test::CellPixels(world.gfx, page, cell.column, cell.row),
              test::CellPixels(reference, reference.ActivePage(), cell.column, cell.row))
        << "frame cell " << cell.column << "," << cell.row;
  }
}

TEST_P(PlayScreen, WellAndNextBoxShowTheSavedBackgroundAndTheScoreBoxTheNumbers) {
  Program& program = world.program;
  const int page = world.gfx.VisualPage();
  for (int column = left; column <= right; ++column) {
    for (int row = 1; row <= 20; ++row) {
      ASSERT_EQ(test::CellPixels(world.gfx, page, column, row),
                program.display.backgroundTiles.At(column, row).pixels)
          << column << "," << row;
    }
  }
  for (int column = right + 4; column <= right + 9; ++column) {
    for (int row = 9; row <= 12; ++row) {
      ASSERT_EQ(test::CellPixels(world.gfx, page, column, row),
                program.display.backgroundTiles.At(column, row).pixels);
    }
  }
  // The numbers are drawn over the background, so the saved tiles go down first and the text
  // follows. Comparing the whole 6 by 4 cells also catches stray pixels around the digits.
  GraphicsDevice reference;
  reference.SetGraphMode();
  for (int column = left - 9; column <= left - 4; ++column) {
    for (int row = 9; row <= 12; ++row) {
      reference.PutImage(CellX(column), CellY(row), program.display.backgroundTiles.At(column, row),
                         CopyPut);
    }
  }
  reference.SetTextStyle(TriplexFont, HorizDir, 1);
  // With centred text the x given to OutTextXY is the middle of the number, so 4711 and 37 share
  // the same x despite their lengths.
  reference.SetTextJustify(CenterText, TopText);
  // Scales the font to 3/4 of its width and 1/2 of its height; the digits match only if the panels
  // use the same fractions.
  reference.SetUserCharSize(3, 4, 1, 2);
  reference.SetColor(12);
  reference.OutTextXY(left * 18 + 80, 158, "4711");
  reference.OutTextXY(left * 18 + 80, 178, "37");
  const int x = CellX(left - 9);
  const int y = CellY(9);
  EXPECT_EQ(test::PagePixels(world.gfx, page, x, y, 6 * 18, 4 * 12),
            test::PagePixels(reference, reference.ActivePage(), x, y, 6 * 18, 4 * 12));
}

TEST_P(PlayScreen, PlanetBorderAndFans) {
  Program& program = world.program;
  const int page = world.gfx.VisualPage();
  const Image& planet = program.display.images.planetImage;
  // The whole rectangle is compared, including the pixels around the planet that its image leaves
  // at index 0.
  EXPECT_EQ(test::PagePixels(world.gfx, page, right * 18 + 252, 100, planet.width, planet.height),
            planet.pixels);
  // No strand reaches the outer line of the border on the left; each strand
  // of the top left fan ends on the inner line in its dark colour.
  for (int y = 0; y <= 349; ++y) EXPECT_EQ(world.gfx.PixelAt(page, 0, y), 13) << y;
  // The ends climb the inner line in steps of 10, from y 250 for strand 1 to y 0 for strand 26.
  for (int i = 1; i <= 26; ++i) {
    EXPECT_EQ(world.gfx.PixelAt(page, 1, 260 - 10 * i), 13) << "top left strand " << i;
  }
}

// The values are the game types that the fixture hands to PlayWorld, so each test runs once per
// well size.
INSTANTIATE_TEST_SUITE_P(BothWells, PlayScreen, ::testing::Values(0, 1), test::GameTypeCaseName);

}  // namespace
}  // namespace molvex
