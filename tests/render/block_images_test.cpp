#include "render/block_images.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "numbered.h"
#include "platform/headless/headless_platform.h"
#include "program.h"
#include "render/cell_drawing.h"
#include "render/open_display.h"

namespace molvex {
namespace {

// The expected images are painted here from the drawing rules written out
// once more by hand, with a painter of our own, so that a slip in the game's
// tables or in its drawing order shows up as a pixel difference.
using Cell = std::array<std::array<int, 18>, 12>;  // [y 1..12][x 1..18], 0-based

struct Stroke {
  int x1, y1, x2, y2;  // a horizontal or vertical run, or one pixel
};
struct SideRule {
  int colour;
  std::vector<Stroke> strokes;
};

// [side: bottom, top, left, right][edge type 1..5]
const SideRule kRules[4][5] = {
    {{15, {{2, 12, 17, 12}, {3, 11, 16, 11}}},
     {15, {{1, 12, 17, 12}, {1, 11, 16, 11}}},
     {15, {{2, 12, 18, 12}, {3, 11, 18, 11}}},
     {10, {{2, 12, 3, 12}, {3, 11, 3, 11}}},
     {11, {{16, 12, 17, 12}, {16, 11, 16, 11}}}},
    {{9, {{2, 1, 17, 1}, {3, 2, 16, 2}}},
     {9, {{2, 1, 18, 1}, {3, 2, 18, 2}}},
     {9, {{1, 1, 17, 1}, {1, 2, 16, 2}}},
     {10, {{2, 1, 3, 1}, {3, 2, 3, 2}}},
     {11, {{16, 1, 17, 1}, {16, 2, 16, 2}}}},
    {{10, {{1, 1, 1, 12}, {2, 2, 2, 11}, {3, 3, 3, 10}}},
     {10, {{1, 1, 1, 12}, {2, 1, 2, 11}, {3, 1, 3, 10}}},
     {10, {{1, 1, 1, 12}, {2, 2, 2, 12}, {3, 3, 3, 12}}},
     {9, {{1, 1, 1, 2}, {2, 2, 2, 2}}},
     {15, {{1, 11, 1, 12}, {2, 11, 2, 11}}}},
    {{11, {{18, 1, 18, 12}, {17, 2, 17, 11}, {16, 3, 16, 10}}},
     {11, {{18, 1, 18, 12}, {17, 2, 17, 12}, {16, 3, 16, 12}}},
     {11, {{18, 1, 18, 12}, {17, 1, 17, 11}, {16, 1, 16, 10}}},
     {15, {{18, 11, 18, 12}, {17, 11, 17, 11}}},
     {9, {{18, 1, 18, 2}, {17, 2, 17, 2}}}},
};

struct Recipe {
  int kind, orientation;
  int bottom, top, left, right;
};
const Recipe kRecipes[17] = {
    {0, 0, 1, 1, 1, 1}, {1, 1, 2, 3, 0, 1}, {1, 2, 1, 0, 2, 3}, {1, 3, 3, 2, 1, 0},
    {1, 4, 0, 1, 3, 2}, {2, 1, 2, 4, 4, 3}, {2, 2, 3, 5, 2, 5}, {2, 3, 5, 2, 3, 4},
    {2, 4, 4, 3, 5, 2}, {3, 1, 7, 6, 4, 5}, {3, 2, 5, 5, 7, 6}, {3, 3, 6, 7, 5, 4},
    {3, 4, 4, 4, 6, 7}, {4, 1, 7, 7, 0, 0}, {4, 2, 0, 0, 7, 7}, {4, 3, 7, 7, 0, 0},
    {4, 4, 0, 0, 7, 7},
};

void PaintRule(Cell& cell, const SideRule& rule) {
  for (const Stroke& s : rule.strokes) {
    for (int y = s.y1; y <= s.y2; ++y) {
      for (int x = s.x1; x <= s.x2; ++x) Numbered(Numbered(cell, y), x) = rule.colour;
    }
  }
}

void PaintSide(Cell& cell, int side, int type) {
  if (type == 0) return;
  if (type == 6) {
    PaintRule(cell, kRules[side][3]);
    PaintRule(cell, kRules[side][4]);
  } else if (type == 7) {
    PaintRule(cell, kRules[side][1]);
    PaintRule(cell, kRules[side][2]);
  } else {
    PaintRule(cell, kRules[side][type - 1]);
  }
}

Cell Expected(int fill, const Recipe& recipe) {
  Cell cell;
  for (auto& row : cell) row.fill(fill);
  PaintSide(cell, 0, recipe.bottom);
  PaintSide(cell, 1, recipe.top);
  PaintSide(cell, 2, recipe.left);
  PaintSide(cell, 3, recipe.right);
  return cell;
}

std::string Describe(const Image& image) {
  std::string text;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) text += "0123456789ABCDEF"[image.At(x, y) & 15];
    text += '\n';
  }
  return text;
}

std::string Describe(const Cell& cell) {
  std::string text;
  for (const auto& row : cell) {
    for (int v : row) text += "0123456789ABCDEF"[v];
    text += '\n';
  }
  return text;
}

class BlockImagesTest : public ::testing::Test {
 protected:
  BlockImagesTest() { OpenDisplay(program.display); }
  GraphicsDevice gfx;
  HeadlessPlatform platform{gfx};
  Program program{platform, gfx};
};

TEST_F(BlockImagesTest, SeventeenImagesOfEveryColourMatchTheRules) {
  const int fills[9] = {0, 1, 2, 3, 4, 5, 7, 8, 15};
  for (int colour = 1; colour <= 8; ++colour) {
    for (const Recipe& recipe : kRecipes) {
      const Image& image =
          program.display.images.blockImages[colour][recipe.kind][recipe.orientation];
      ASSERT_EQ(image.width, 18);
      ASSERT_EQ(image.height, 12);
      EXPECT_EQ(Describe(image), Describe(Expected(fills[colour], recipe)))
          << "colour " << colour << " kind " << recipe.kind << " orientation "
          << recipe.orientation;
    }
  }
}

TEST_F(BlockImagesTest, HandDrawnImagesOfColourOne) {
  // Written out pixel by pixel, not derived from any table.
  const std::string isolated =
      "A9999999999999999B\n"
      "AA99999999999999BB\n"
      "AAA111111111111BBB\n"
      "AAA111111111111BBB\n"
      "AAA111111111111BBB\n"
      "AAA111111111111BBB\n"
      "AAA111111111111BBB\n"
      "AAA111111111111BBB\n"
      "AAA111111111111BBB\n"
      "AAA111111111111BBB\n"
      "AAFFFFFFFFFFFFFFBB\n"
      "AFFFFFFFFFFFFFFFFB\n";
  EXPECT_EQ(Describe(program.display.images.blockImages[1][0][0]), isolated);
  // A tee joined left, up and right: only the bottom keeps its bevel, and the
  // top corners show the notches of the neighbours' sides.
  const std::string teeUp =
      "9AA111111111111BB9\n"
      "99A111111111111B99\n"
      "111111111111111111\n"
      "111111111111111111\n"
      "111111111111111111\n"
      "111111111111111111\n"
      "111111111111111111\n"
      "111111111111111111\n"
      "111111111111111111\n"
      "111111111111111111\n"
      "FFFFFFFFFFFFFFFFFF\n"
      "FFFFFFFFFFFFFFFFFF\n";
  EXPECT_EQ(Describe(program.display.images.blockImages[1][3][1]), teeUp);
}

TEST_F(BlockImagesTest, StraightImagesRepeatAndFramesHideTheirBottomBevel) {
  for (int colour = 1; colour <= 8; ++colour) {
    const auto& straight = program.display.images.blockImages[colour][4];
    EXPECT_EQ(straight[3].pixels, straight[1].pixels) << colour;
    EXPECT_EQ(straight[4].pixels, straight[2].pixels) << colour;
  }
  const Image& frame = program.display.images.blockImages[8][0][0];
  for (int x = 3; x <= 16; ++x) EXPECT_EQ(frame.At(x - 1, 11), 15);
  for (int x = 4; x <= 15; ++x) EXPECT_EQ(frame.At(x - 1, 10), 15);
}

TEST_F(BlockImagesTest, SpecialImages) {
  const Image& dot = program.display.images.dotImage;
  EXPECT_EQ(dot.width, 2);
  EXPECT_EQ(dot.height, 2);
  EXPECT_EQ(dot.pixels, std::vector<uint8_t>(4, 10));

  const Image& planet = program.display.images.planetImage;
  ASSERT_EQ(planet.width, 33);
  ASSERT_EQ(planet.height, 19);
  auto at = [&](int x, int y) { return int(planet.At(x, y)); };
  // The body and its rim lines.
  EXPECT_EQ(at(16, 10), 6);
  EXPECT_EQ(at(8, 6), 6);
  for (int x = 12; x <= 21; ++x) EXPECT_EQ(at(x, 4), 6) << x;
  for (int y = 8; y <= 13; ++y) EXPECT_EQ(at(6, y), 6) << y;
  for (int y = 10; y <= 13; ++y) EXPECT_EQ(at(27, y), 6) << y;
  // The ring: its short straight pieces and the ends of its long strokes.
  EXPECT_EQ(at(27, 7), 12);
  for (int x = 29; x <= 30; ++x) EXPECT_EQ(at(x, 6), 12) << x;
  for (int x = 28; x <= 32; ++x) EXPECT_EQ(at(x, 5), 14) << x;
  EXPECT_EQ(at(25, 6), 14);
  EXPECT_EQ(at(0, 18), 12);
  EXPECT_EQ(at(0, 17), 14);
  EXPECT_EQ(at(0, 16), 14);
  // Outside the planet everything stays at index 0.
  EXPECT_EQ(at(0, 0), 0);
  EXPECT_EQ(at(32, 18), 0);
  EXPECT_EQ(at(3, 3), 0);
}

TEST_F(BlockImagesTest, DisplayIsLeftWithPageZeroShownAndPageOneDrawn) {
  EXPECT_TRUE(platform.DisplayOpen());
  EXPECT_EQ(gfx.VisualPage(), 0);
  EXPECT_EQ(gfx.ActivePage(), 1);
  EXPECT_EQ(program.display.render.visiblePage, 0);
  // The scratch work happened out of sight.
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) ASSERT_EQ(gfx.PixelAt(0, x, y), 0);
  }
}

TEST(OpenDisplayFailure, PrintsTheMessageAndEndsWithStatusOne) {
  GraphicsDevice gfx;
  HeadlessPlatform platform{gfx};
  Program program{platform, gfx};
  platform.FailInitGraph("No display available");
  try {
    OpenDisplay(program.display);
    FAIL() << "OpenDisplay returned";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, 1);
  }
  EXPECT_EQ(platform.ConsoleText(), "No display available\n");
}

}  // namespace
}  // namespace molvex
