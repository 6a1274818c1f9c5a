#include "render/cell_drawing.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"
#include "program.h"
#include "render/background_tiles.h"
#include "render/block_images.h"
#include "render/dialog_frame.h"
#include "render/open_display.h"
#include "render/page_flip.h"
#include "render/tile_saving.h"

namespace molvex {
namespace {

// Checks the drawing of single cells, the saving and restoring of the background beneath them,
// page flips and the dialog frame, by reading pixels back from the device. The fixture opens the
// display first, since the tests need its block images and its two pages. Most checks look at the
// active page, the one being drawn, so they hold whichever page is shown. Expected positions are
// written as plain pixel numbers or taken from CellX and CellY.
class CellDrawingTest : public ::testing::Test {
 protected:
  CellDrawingTest() { OpenDisplay(program.display); }

  // True when the active page holds image with its top left corner at (x, y).
  bool ImageAt(const Image& image, int x, int y) {
    // Stops at the first differing pixel. An image of width or height 0 matches anywhere, as no
    // pixel is compared, so callers need one that was really built.
    for (int dy = 0; dy < image.height; ++dy) {
      for (int dx = 0; dx < image.width; ++dx) {
        if (gfx.PixelAt(gfx.ActivePage(), x + dx, y + dy) != image.At(dx, dy)) {
          return false;
        }
      }
    }
    return true;
  }

  // A background with something different under every pixel.
  void DrawNoise() {
    // Pixel (1, 0) gets 7, (0, 1) gets 13 and (1, 1) gets 21 % 16 = 5. The pattern repeats every
    // 16 pixels while cells are 18 by 12, so a tile put back one cell off would show.
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) gfx.PutPixel(x, y, (x * 7 + y * 13 + x * y) % 16);
    }
  }

  // Returns a copy, so the result can be compared after further drawing has changed the page.
  std::vector<uint8_t> ActivePage() const {
    const uint8_t* page = gfx.PagePixels(gfx.ActivePage());
    return std::vector<uint8_t>(page, page + kScreenWidth * kScreenHeight);
  }

  // Members are built in the order declared: the platform needs the device, and the program needs
  // both.
  GraphicsDevice gfx;
  HeadlessPlatform platform{gfx};
  Program program{platform, gfx};
};

TEST_F(CellDrawingTest, CellsLandOnTheGridWithTheirHalfShifts) {
  struct Case {
    bool xShift, yShift;
    int column, row, x, y;
  };
  // Unshifted, x is 187 + 18 * column and y is 45 + 12 * row, so column 2, row 1 lands on 223, 57.
  // The x shift moves a cell 9 pixels left (column 3: 241 becomes 232), the y shift 6 pixels down
  // (row 9: 153 becomes 159).
  const Case cases[] = {
      {false, false, 2, 1, 223, 57},  {false, false, -8, 9, 43, 153},
      {true, false, 3, 6, 232, 117},  {false, true, 15, 9, 457, 159},
      {true, true, 15, 12, 448, 195}, {false, false, 13, 20, 421, 285},
  };
  const Image& image = program.display.images.blockImages[4][2][3];
  for (const Case& c : cases) {
    gfx.ClearDevice();
    program.display.render.xHalfShift = c.xShift;
    program.display.render.yHalfShift = c.yShift;
    DrawCellImage(program.display, c.column, c.row, 4, 2, 3, true);
    EXPECT_TRUE(ImageAt(image, c.x, c.y)) << c.column << "," << c.row;
    // With the page cleared before each case, a 0 just left of the image and just right of its
    // last row shows that nothing spilled over.
    EXPECT_EQ(gfx.PixelAt(gfx.ActivePage(), c.x - 1, c.y), 0);
    EXPECT_EQ(gfx.PixelAt(gfx.ActivePage(), c.x + 18, c.y + 11), 0);
  }
}

TEST_F(CellDrawingTest, SegmentedCellsAreAlwaysTheIsolatedImage) {
  const int slots[][2] = {{0, 0}, {1, 3}, {2, 4}, {3, 1}, {4, 2}};
  for (const auto& slot : slots) {
    gfx.ClearDevice();
    DrawCellImage(program.display, 5, 5, 6, slot[0], slot[1], false);
    EXPECT_TRUE(ImageAt(program.display.images.blockImages[6][0][0], CellX(5), CellY(5)));
  }
}

TEST_F(CellDrawingTest, RestoredCellsMatchTheSavedBackgroundInBothWellSizes) {
  for (int gameType = 0; gameType <= 1; ++gameType) {
    program.settings.gameType = static_cast<int8_t>(gameType);
    program.layout.Follow(program.settings);
    const int left = program.layout.leftColumn;
    const int right = program.layout.rightColumn;
    // Holds in the second round only because the first one ends by freeing its tiles.
    EXPECT_TRUE(program.display.backgroundTiles.At(left, 1).pixels.empty());

    DrawNoise();
    const std::vector<uint8_t> background = ActivePage();
    // Must come before any cell is drawn, or the tiles would hold blocks in place of background.
    SaveBackgroundTiles(program.display, program.layout);
    for (int column = left; column <= right; ++column) {
      for (int row = 1; row <= 20; ++row)
        DrawCellImage(program.display, column, row, 1, 0, 0, true);
    }
    for (int column = left - 10; column <= left - 3; ++column) {
      for (int row = 9; row <= 12; ++row)
        DrawCellImage(program.display, column, row, 2, 0, 0, true);
    }
    for (int column = right + 4; column <= right + 9; ++column) {
      for (int row = 9; row <= 12; ++row)
        DrawCellImage(program.display, column, row, 3, 0, 0, true);
    }
    EXPECT_NE(ActivePage(), background);

    // Nothing else in this test restores the columns right + 4 to right + 9, so the full
    // comparison below depends on this call for them.
    ClearPreview(program.display, program.layout);
    for (int column = left - 10; column <= left - 3; ++column) {
      for (int row = 9; row <= 12; ++row) RestoreCell(program.display, column, row);
    }
    // The well's first cell must still hold its block here: clearing the preview and restoring the
    // left box may not reach into the well.
    EXPECT_TRUE(ImageAt(program.display.images.blockImages[1][0][0], CellX(left), CellY(1)));
    for (int column = left; column <= right; ++column) {
      for (int row = 1; row <= 20; ++row) RestoreCell(program.display, column, row);
    }
    EXPECT_EQ(ActivePage(), background) << "game type " << gameType;

    FreeBackgroundTiles(program.display, program.layout);
    for (int column = BackgroundTiles::kFirstColumn; column <= BackgroundTiles::kLastColumn;
         ++column) {
      for (int row = 1; row <= 20; ++row) {
        // Capacity rather than size is checked, because a vector that is merely cleared keeps its
        // memory. The loop covers every column the tiles can have, not just those of the current
        // well.
        ASSERT_EQ(program.display.backgroundTiles.At(column, row).pixels.capacity(), 0u)
            << column << "," << row;
      }
    }
  }
}

TEST_F(CellDrawingTest, FlipShowsTheDrawnPageAndTwoFlipsGoBack) {
  ASSERT_EQ(program.display.render.visiblePage, 0);
  FlipPage(program.display);
  EXPECT_EQ(program.display.render.visiblePage, 1);
  EXPECT_EQ(gfx.VisualPage(), 1);
  EXPECT_EQ(gfx.ActivePage(), 0);
  FlipPage(program.display);
  EXPECT_EQ(program.display.render.visiblePage, 0);
  EXPECT_EQ(gfx.VisualPage(), 0);
  EXPECT_EQ(gfx.ActivePage(), 1);
}

TEST_F(CellDrawingTest, FlipsWaitSoEveryPageIsShownForARefresh) {
  const uint64_t start = platform.NowMicros();
  for (int i = 0; i < 4; ++i) FlipPage(program.display);
  // Four flips need at least three refreshes between them.
  EXPECT_GE(platform.NowMicros() - start, 3u * 1000000u / 60u - 1000u);
}

TEST_F(CellDrawingTest, DialogFrame) {
  // Filling the page with colour 3 first makes untouched pixels tell apart from those the frame
  // clears to 0.
  gfx.SetFillStyle(SolidFill, 3);
  gfx.Bar(0, 0, 639, 349);
  DrawDialogFrame(program.gfx);
  const int page = gfx.ActivePage();
  auto at = [&](int x, int y) { return int(gfx.PixelAt(page, x, y)); };
  for (int x = 138; x <= 484; ++x) {
    ASSERT_EQ(at(x, 47), 14) << x;
    ASSERT_EQ(at(x, 306), 14) << x;
  }
  for (int y = 47; y <= 306; ++y) {
    ASSERT_EQ(at(138, y), 14) << y;
    ASSERT_EQ(at(484, y), 14) << y;
  }
  EXPECT_EQ(at(139, 48), 0);
  EXPECT_EQ(at(483, 305), 0);
  EXPECT_EQ(at(313, 180), 0);
  EXPECT_EQ(at(137, 100), 3);
  EXPECT_EQ(at(485, 100), 3);
  EXPECT_EQ(at(300, 46), 3);
  EXPECT_EQ(at(300, 307), 3);
  // The right edge strip is cleared below its first row.
  EXPECT_EQ(at(623, 100), 3);
  EXPECT_EQ(at(624, 1), 0);
  EXPECT_EQ(at(639, 349), 0);
  EXPECT_EQ(at(630, 0), 3);
  EXPECT_EQ(gfx.GetColor(), 0);
}

}  // namespace
}  // namespace molvex
