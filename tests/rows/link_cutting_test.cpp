#include "rows/link_cutting.h"

#include <gtest/gtest.h>

#include "rows/test_wells.h"

namespace molvex {
namespace {

using testing::JoinedSides;
using testing::kBuiltPairs;
using testing::kDown;
using testing::kUp;

struct CutCase {
  const char* name;
  void (*cut)(Well&, const GameLayout&, int);
  int neighbourOffset;  // the row that loses its link, relative to the removed row
  uint8_t lostSide;
};

constexpr CutCase kCuts[] = {
    {"above", CutLinksAbove, -1, kDown},
    {"below", CutLinksBelow, +1, kUp},
};

// Every block image pair, cut either way, must end up joining exactly the
// sides it joined before minus the one towards the removed row, and must still
// name a block image.
TEST(CutLinks, RemovesExactlyTheSideTowardsTheRemovedRow) {
  const GameLayout layout = testing::GameTypeLayout(false);
  for (const CutCase& cut : kCuts) {
    for (auto [kind, orientation] : kBuiltPairs) {
      Well well;
      Cell& cell = well.At(5, 10 + cut.neighbourOffset);
      cell = {3, 1, static_cast<uint8_t>(kind), static_cast<uint8_t>(orientation)};
      cut.cut(well, layout, 10);
      const auto after = JoinedSides(cell.connectionKind, cell.orientation);
      ASSERT_TRUE(after.has_value()) << cut.name << " " << kind << "/" << orientation;
      EXPECT_EQ(*after, *JoinedSides(kind, orientation) & ~cut.lostSide)
          << cut.name << " " << kind << "/" << orientation;
      EXPECT_EQ(cell.colour, 3);
      EXPECT_EQ(cell.occupied, 1);
    }
  }
}

// Where a cut leaves a horizontal Straight, its orientation is the one the
// tables name; both look the same, but the stored value is kept exactly.
TEST(CutLinks, TeeLosingItsStemBecomesAStraight) {
  const GameLayout layout = testing::GameTypeLayout(false);
  Well well;
  well.At(4, 9) = {1, 1, 3, 3};   // right + down + left, stem down into row 10
  well.At(4, 11) = {1, 1, 3, 1};  // left + up + right, stem up into row 10
  CutLinksAbove(well, layout, 10);
  CutLinksBelow(well, layout, 10);
  EXPECT_EQ(well.At(4, 9).connectionKind, 4);
  EXPECT_EQ(well.At(4, 9).orientation, 3);
  EXPECT_EQ(well.At(4, 11).connectionKind, 4);
  EXPECT_EQ(well.At(4, 11).orientation, 1);
}

// The cut covers the play columns and the walls, occupied or not, and touches
// only the one row next to the removed row.
TEST(CutLinks, CoversPlayColumnsAndWallsOfOneRow) {
  for (bool extended : {false, true}) {
    const GameLayout layout = testing::GameTypeLayout(extended);
    for (const CutCase& cut : kCuts) {
      Well well;
      for (int column = Well::kFirstColumn; column <= Well::kLastColumn; ++column) {
        for (int row = Well::kFirstRow; row <= Well::kLastRow; ++row) {
          well.At(column, row) = {2, static_cast<uint8_t>(column % 2), 4, 2};
        }
      }
      cut.cut(well, layout, 7);
      for (int column = Well::kFirstColumn; column <= Well::kLastColumn; ++column) {
        for (int row = Well::kFirstRow; row <= Well::kLastRow; ++row) {
          const bool inCut = row == 7 + cut.neighbourOffset && column >= layout.leftColumn - 1 &&
                             column <= layout.rightColumn + 2;
          const Cell& cell = well.At(column, row);
          EXPECT_EQ(cell.connectionKind, inCut ? 1 : 4) << cut.name << " " << column << "," << row;
          EXPECT_EQ(cell.orientation, inCut ? (cut.lostSide == kDown ? 2 : 4) : 2)
              << cut.name << " " << column << "," << row;
        }
      }
    }
  }
}

}  // namespace
}  // namespace molvex
