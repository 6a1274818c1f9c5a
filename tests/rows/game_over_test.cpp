#include "rows/game_over.h"

#include <gtest/gtest.h>

#include <string>

#include "render/cell_drawing.h"
#include "rows/rows_rig.h"

namespace molvex {
namespace {

using testing::RowsRig;

struct Look {
  int colour;
  int kind;
  int orientation;
};

// One row of a "Standard" well ("X" a block, Isolated in colour 2), and how
// each of its ten cells must look in grey.
struct GreyRowCase {
  const char* row;
  std::vector<Look> looks;
};

constexpr Look kBlock{7, 0, 0};
constexpr Look kSquare{8, 0, 0};
constexpr Look kLeftEnd{8, 1, 3};   // the bar goes on to the right
constexpr Look kRightEnd{8, 1, 1};  // the bar goes on to the left
constexpr Look kMiddle{8, 4, 1};

void PlaceRow(RowsRig& rig, int row, const char* pattern) {
  for (int i = 0; pattern[i] != 0; ++i) {
    if (pattern[i] == 'X') rig.program.well.At(rig.Left() + i, row) = {2, 1, 0, 0};
  }
}

// An empty row is one bar closed at both walls; a one-cell gap is a square,
// a two-cell gap two ends; blocks keep their shape in grey, even when the
// pieces are drawn "Segmented".
TEST(ShowGameOver, TurnsTheWellGreyWithGapsJoinedIntoBars) {
  const GreyRowCase cases[] = {
      {"..........",
       {kLeftEnd, kMiddle, kMiddle, kMiddle, kMiddle, kMiddle, kMiddle, kMiddle, kMiddle,
        kRightEnd}},
      {"X.X..X...X",
       {kBlock, kSquare, kBlock, kLeftEnd, kRightEnd, kBlock, kLeftEnd, kMiddle, kRightEnd,
        kBlock}},
      {".XXXXXXXX.",
       {kSquare, kBlock, kBlock, kBlock, kBlock, kBlock, kBlock, kBlock, kBlock, kSquare}},
  };
  RowsRig rig({.solid = false});
  for (int i = 0; i < 3; ++i) PlaceRow(rig, 18 + i, cases[i].row);
  rig.program.well.At(4, 10) = {5, 1, 2, 3};  // a corner of some piece
  rig.program.well.At(5, 10) = {5, 1, 1, 1};
  rig.DrawWell();
  ShowGameOver(rig.program.display, rig.program.well, rig.program.layout);

  const int hidden = 1 - rig.gfx.VisualPage();
  const uint8_t* pixels = rig.gfx.PagePixels(hidden);
  for (int i = 0; i < 3; ++i) {
    for (int c = 0; c < 10; ++c) {
      const Look look = cases[i].looks[static_cast<std::size_t>(c)];
      EXPECT_TRUE(
          RowsRig::CellShows(pixels, rig.Left() + c, 18 + i,
                             rig.ExpectedImage(look.colour, look.kind, look.orientation, true)))
          << cases[i].row << " cell " << c;
    }
  }
  EXPECT_TRUE(RowsRig::CellShows(pixels, 4, 10, rig.ExpectedImage(7, 2, 3, true)));
  EXPECT_TRUE(RowsRig::CellShows(pixels, 5, 10, rig.ExpectedImage(7, 1, 1, true)));
  EXPECT_TRUE(RowsRig::CellShows(pixels, 3, 10, rig.ExpectedImage(8, 1, 1, true)));
  EXPECT_TRUE(RowsRig::CellShows(pixels, 6, 10, rig.ExpectedImage(8, 1, 3, true)));
  // Nothing in the well changes.
  EXPECT_EQ(rig.program.well.At(4, 10).colour, 5);
  EXPECT_FALSE(rig.program.well.Occupied(3, 10));
}

// The caption is on the shown page only, drawn in colour 6 over the grey
// well; the other page has the grey well alone.
TEST(ShowGameOver, CaptionOnlyOnTheShownPage) {
  RowsRig rig;
  PlaceRow(rig, 20, "XX.XXXXXXX");
  rig.DrawWell();
  ShowGameOver(rig.program.display, rig.program.well, rig.program.layout);
  const int visible = rig.gfx.VisualPage();
  const uint8_t* shown = rig.gfx.PagePixels(visible);
  const uint8_t* other = rig.gfx.PagePixels(1 - visible);
  int caption = 0;
  int minX = kScreenWidth, maxX = 0, minY = kScreenHeight, maxY = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const int i = y * kScreenWidth + x;
      if (shown[i] == other[i]) continue;
      ASSERT_EQ(shown[i], 6) << x << "," << y;
      ++caption;
      minX = std::min(minX, x), maxX = std::max(maxX, x);
      minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  }
  EXPECT_GT(caption, 200);
  // Centred on x 312 and, hanging nine font units (7 px) below y 171, over the
  // middle of the well's rows; inside the ten columns of the well.
  EXPECT_NEAR((minX + maxX) / 2, 312, 4);
  EXPECT_NEAR((minY + maxY) / 2, 178, 4);
  EXPECT_GE(minX, CellX(rig.Left()));
  EXPECT_LE(maxX, CellX(rig.Right()) + kBlockImageWidth - 1);
}

// Each refresh shows one more grey row, from the top down; then the caption.
TEST(ShowGameOver, OneMoreRowAtEachRefresh) {
  for (bool extended : {false, true}) {
    RowsRig rig({.extended = extended});
    PlaceRow(rig, 20, ".X.X.X.X..");
    rig.DrawWell();
    std::vector<int> greyRows;
    rig.WatchFrames([&](const std::vector<uint8_t>& frame) {
      // The caption comes last and covers part of the well.
      if (!greyRows.empty() && greyRows.back() == 20) return;
      int grey = 0;
      while (grey < 20 && RowsRig::CellShows(frame.data(), rig.Right(), grey + 1,
                                             rig.ExpectedImage(8, 1, 1, true))) {
        ++grey;
      }
      greyRows.push_back(grey);
    });
    ShowGameOver(rig.program.display, rig.program.well, rig.program.layout);
    rig.platform.DelayMs(100);
    rig.headless.SetRefreshHandler(nullptr);
    std::vector<int> shown;
    for (int grey : greyRows) {
      if (grey > 0 && (shown.empty() || grey != shown.back())) shown.push_back(grey);
    }
    std::vector<int> expected;
    for (int row = 1; row <= 20; ++row) expected.push_back(row);
    EXPECT_EQ(shown, expected);
    // One refresh per row: no row is skipped and none lingers.
    int frames = 0;
    for (int grey : greyRows) frames += grey >= 1 && grey <= 19 ? 1 : 0;
    EXPECT_EQ(frames, 19) << "extended " << extended;
  }
}

TEST(ShowGameOver, ReadsNoKeysAndPlaysNoSound) {
  RowsRig rig;
  rig.DrawWell();
  std::string error;
  ASSERT_TRUE(rig.headless.QueueScript("+30 Enter +50 \"x\"", error)) << error;
  ShowGameOver(rig.program.display, rig.program.well, rig.program.layout);
  EXPECT_EQ(rig.headless.PendingKeyBytes(), 2);
  EXPECT_TRUE(rig.Tones().empty());
}

}  // namespace
}  // namespace molvex
