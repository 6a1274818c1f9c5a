#include <gtest/gtest.h>

#include "play/next_piece.h"
#include "play/next_preview.h"
#include "play/piece.h"
#include "play/piece_kinds.h"
#include "play/play_world.h"
#include "render/backgrounds.h"
#include "render/cell_drawing.h"
#include "render/play_screen.h"
#include "support/param_names.h"

namespace molvex {
namespace {

using test::PlayWorld;
using test::Tiles;

struct Placement {
  int firstRow;
  int columnOffset;
  bool xHalf;
  bool yHalf;
};

// Where each kind goes in the next box: the bar a column further left and
// half a row down, the square as it is, shapes three cells high half a row
// down, and shapes three cells wide half a column to the left.
Placement PlacementOf(int kind) {
  if (kind == 5) return {2, 4, false, true};
  if (kind == 6) return {2, 5, false, false};
  if (kind == 7 || kind == 8 || kind == 10 || kind == 11 || kind == 12) return {1, 5, true, true};
  return {1, 5, true, false};
}

class NextPreview : public ::testing::TestWithParam<int> {};

// Every kind in both wells: the box shows the saved background with the
// piece's own block images on it, centred in the box.
TEST_P(NextPreview, EveryKindSitsInTheMiddleOfTheBox) {
  for (int kind = 0; kind < kPieceKindCount; ++kind) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    PlayWorld world(GetParam(), HeadlessPlatform::kNoonMs, Tiles::NotYet);
    Program& program = world.program;
    program.settings.backgroundType = 1;
    program.settings.backgroundPattern = 1;
    DrawBackground(program.display, program.layout, program.settings, program.random);
    world.QueueKind(kind);
    NewPiece(program.piece, program.sequence);
    DrawNextPiece(program.display, program.piece, program.layout);
    EXPECT_FALSE(program.display.render.xHalfShift);
    EXPECT_FALSE(program.display.render.yHalfShift);

    const int right = program.layout.rightColumn;
    GraphicsDevice reference;
    reference.SetGraphMode();
    for (int column = right + 4; column <= right + 9; ++column) {
      for (int row = 9; row <= 12; ++row) {
        reference.PutImage(CellX(column), CellY(row),
                           program.display.backgroundTiles.At(column, row), CopyPut);
      }
    }
    const Placement place = PlacementOf(kind);
    int minX = kScreenWidth, maxX = 0, minY = kScreenHeight, maxY = 0;
    for (int x = 1; x <= 4; ++x) {
      for (int row = place.firstRow; row <= 3; ++row) {
        const BoxCell& cell = program.piece.nextBox.At(x, row);
        if (!cell.occupied) continue;
        const int px = (right + x + place.columnOffset) * 18 + 187 - (place.xHalf ? 9 : 0);
        const int py = (row + 8) * 12 + 45 + (place.yHalf ? 6 : 0);
        reference.PutImage(px, py,
                           program.display.images.blockImages[KindColour(kind)][cell.connectionKind]
                                                             [cell.orientation],
                           CopyPut);
        minX = std::min(minX, px);
        maxX = std::max(maxX, px + 17);
        minY = std::min(minY, py);
        maxY = std::max(maxY, py + 11);
      }
    }
    const int boxX = CellX(right + 4);
    const int boxY = CellY(9);
    EXPECT_EQ(minX + maxX, boxX + boxX + 6 * 18 - 1) << "centred across";
    EXPECT_EQ(minY + maxY, boxY + boxY + 4 * 12 - 1) << "centred down";
    const int page = world.gfx.ActivePage();
    EXPECT_EQ(test::PagePixels(world.gfx, page, boxX, boxY, 6 * 18, 4 * 12),
              test::PagePixels(reference, reference.ActivePage(), boxX, boxY, 6 * 18, 4 * 12));
  }
}

INSTANTIATE_TEST_SUITE_P(BothWells, NextPreview, ::testing::Values(0, 1), test::GameTypeCaseName);

}  // namespace
}  // namespace molvex
