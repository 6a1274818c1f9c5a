/*
 * Runs the title screen on a simulated display and keyboard and checks its pixels and its key
 * handling. The fixture sets up the display and colours, and each test then runs ShowTitle for a
 * limited virtual time. Tests that queue no key expect RunFor to return false, because the title
 * is still waiting and its picture can be read from the visual page. Tests that queue keys expect
 * it to return, then look at the clock or at the bytes left in the keyboard buffer.
 */
#include "screens/title.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "render/block_images.h"
#include "render/colour_schemes.h"
#include "render/open_display.h"
#include "render/palette.h"
#include "support/test_program.h"

namespace molvex {
namespace {

using CellPos = std::pair<int, int>;  // column, row

struct MosaicPiece {
  // Also the first index into blockImages, so it selects the images a cell is compared with.
  int colour;
  std::vector<CellPos> cells;
};

// The ten pieces of the mosaic as a player sees them; how each cell joins its
// neighbours is worked out below from these shapes alone.
const MosaicPiece kPieces[] = {
    {2, {{7, 6}, {6, 7}, {7, 7}, {8, 7}}},    {2, {{6, 12}, {7, 12}, {8, 12}, {7, 13}}},
    {7, {{4, 8}, {5, 8}, {4, 9}, {5, 9}}},    {7, {{9, 10}, {10, 10}, {9, 11}, {10, 11}}},
    {6, {{7, 8}, {8, 8}, {9, 8}, {10, 8}}},   {6, {{4, 11}, {5, 11}, {6, 11}, {7, 11}}},
    {1, {{6, 8}, {6, 9}, {6, 10}, {7, 10}}},  {1, {{7, 9}, {8, 9}, {8, 10}, {8, 11}}},
    {3, {{3, 9}, {3, 10}, {4, 10}, {5, 10}}}, {3, {{9, 9}, {10, 9}, {11, 9}, {11, 10}}},
};

// Kind and orientation from which sides (left, up, right, down) have a
// neighbour of the same piece.
std::pair<int, int> Joining(bool left, bool up, bool right, bool down) {
  // The sides add up as 0 or 1 each. In the first piece, cell (7,7) has left, up and right
  // neighbours, so the count is 3 and the missing down side gives {3, 1}; cell (7,6) has only one
  // below and gives {1, 4}.
  const int count = left + up + right + down;
  if (count == 0) return {0, 0};
  if (count == 1) return {1, left ? 1 : up ? 2 : right ? 3 : 4};
  if (count == 3) return {3, !down ? 1 : !left ? 2 : !up ? 3 : 4};
  // Two opposite neighbours make a straight middle, kind 4; the pairs left for the last line are
  // corners, such as every cell of a 2 by 2 square.
  if (left && right) return {4, 1};
  if (up && down) return {4, 2};
  return {2, left && up ? 1 : up && right ? 2 : right && down ? 3 : 4};
}

class TitleTest : public ::testing::Test {
 protected:
  // The same display steps as StartUp, in the same order, but without ResetGame or loading a
  // settings file.
  TitleTest() {
    OpenDisplay(test.program.display);
    SetStartPalette(test.program.gfx);
    test.program.game.schemeIndex = -1;
    ApplyColourScheme(test.program.display, test.program.game.schemeIndex);
  }

  // True when the shown page holds image with its top left corner at (x, y).
  bool ShownImageAt(const Image& image, int x, int y) const {
    const int page = test.gfx.VisualPage();
    for (int dy = 0; dy < image.height; ++dy) {
      for (int dx = 0; dx < image.width; ++dx) {
        if (test.gfx.PixelAt(page, x + dx, y + dy) != image.At(dx, dy)) {
          return false;
        }
      }
    }
    return true;
  }

  void CheckMosaic() const {
    std::set<CellPos> covered;
    for (const MosaicPiece& piece : kPieces) {
      // Built per piece, so a touching cell of another piece does not count as a neighbour: (6,8)
      // lies beside (7,8) but is not joined to it.
      const std::set<CellPos> own(piece.cells.begin(), piece.cells.end());
      for (const auto& [column, row] : piece.cells) {
        covered.insert({column, row});
        const auto [kind, orientation] =
            Joining(own.count({column - 1, row}), own.count({column, row - 1}),
                    own.count({column + 1, row}), own.count({column, row + 1}));
        EXPECT_TRUE(
            ShownImageAt(test.program.display.images.blockImages[piece.colour][kind][orientation],
                         column * 18 + 178, row * 12 + 45))
            << "cell " << column << "," << row;
      }
    }
    // Ten pieces of four cells; a smaller set would mean that two pieces in the table overlap.
    ASSERT_EQ(covered.size(), 40u);
    // The grid around the pieces stays empty.
    const int page = test.gfx.VisualPage();
    // These ranges are the bounding box of kPieces: 72 cells, of which 32 must be blank.
    for (int column = 3; column <= 11; ++column) {
      for (int row = 6; row <= 13; ++row) {
        if (covered.count({column, row})) continue;
        for (int dy = 0; dy < 12; ++dy) {
          for (int dx = 0; dx < 18; ++dx) {
            ASSERT_EQ(test.gfx.PixelAt(page, column * 18 + 178 + dx, row * 12 + 45 + dy), 0)
                << "empty cell " << column << "," << row;
          }
        }
      }
    }
  }

  TestProgram test;
};

TEST_F(TitleTest, MosaicOfTenJoinedPieces) {
  EXPECT_FALSE(test.RunFor(500, ShowTitle));
  EXPECT_EQ(test.program.screen, Screen::Title);
  CheckMosaic();
  EXPECT_FALSE(test.program.display.render.xHalfShift);
}

TEST_F(TitleTest, MosaicIsJoinedEvenForSegmentedPieces) {
  test.program.settings.pieceType = 1;
  // The layout is derived from the settings, so it has to follow the change before the title is
  // drawn.
  test.program.layout.Follow(test.program.settings);
  ASSERT_FALSE(test.program.layout.solidPieces);
  EXPECT_FALSE(test.RunFor(500, ShowTitle));
  CheckMosaic();
}

TEST_F(TitleTest, TextsInTheirColours) {
  EXPECT_FALSE(test.RunFor(500, ShowTitle));
  const int shown = test.gfx.VisualPage();
  struct Case {
    int y, colour;
  };
  for (const Case& c : {Case{76, 12}, Case{224, 6}, Case{250, 2}, Case{280, 7}}) {
    std::set<int> colours;
    // Stays between the frame's sides at x = 138 and 484, whose colour 14 would otherwise join the
    // set.
    for (int x = 139; x < 484; ++x) {
      if (const int colour = test.gfx.PixelAt(shown, x, c.y)) colours.insert(colour);
    }
    EXPECT_EQ(colours, std::set<int>{c.colour}) << c.y;
  }
  // The circle of the mark: its leftmost and rightmost points.
  EXPECT_EQ(test.gfx.PixelAt(shown, 276, 282), 7);
  EXPECT_EQ(test.gfx.PixelAt(shown, 294, 282), 7);
}

TEST_F(TitleTest, FrameShownAndHiddenPageCleared) {
  EXPECT_FALSE(test.RunFor(500, ShowTitle));
  const int shown = test.gfx.VisualPage();
  const int hidden = test.gfx.ActivePage();
  ASSERT_NE(shown, hidden);
  EXPECT_EQ(test.gfx.PixelAt(shown, 138, 47), 14);
  EXPECT_EQ(test.gfx.PixelAt(shown, 484, 306), 14);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) ASSERT_EQ(test.gfx.PixelAt(hidden, x, y), 0);
  }
}

TEST_F(TitleTest, TypeAheadIsThrownAwayAndTildeIgnored) {
  // Fifteen keystrokes fill the keyboard buffer; all are discarded.
  test.QueueScript("\"abcdefghijklmnopqrst\" +300 \"~\" +200 Space");
  ASSERT_TRUE(test.RunFor(2000, ShowTitle));
  // The script's pauses add up to 300 + 200 = 500 ms. Leaving on a letter or on the tilde would
  // end the run well before that.
  EXPECT_GE(test.NowMs(), 500u);
  EXPECT_LT(test.NowMs(), 520u);
  EXPECT_EQ(test.platform.PendingKeyBytes(), 0);
}

TEST_F(TitleTest, AnyByteEndsTheTitleButOnlyTheFirstOfAnExtendedKeyIsTaken) {
  test.QueueScript("+100 Down");
  ASSERT_TRUE(test.RunFor(2000, ShowTitle));
  // Down arrives as two bytes, 0 and a second one; the title reads one and leaves the other
  // waiting.
  EXPECT_EQ(test.platform.PendingKeyBytes(), 1);
}

}  // namespace
}  // namespace molvex
