// The well side of removing rows: which rows go, how fast the wipe runs, and
// what the well holds afterwards, cell by cell.

#include "rows/row_removal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "rows/link_cutting.h"
#include "rows/test_wells.h"

namespace molvex {
namespace {

using testing::EmptyWell;
using testing::GameTypeLayout;

void FillRow(Well& well, const GameLayout& layout, int row, int colour) {
  for (int column = layout.leftColumn; column <= layout.rightColumn; ++column) {
    well.At(column, row) = {static_cast<uint8_t>(colour), 1, 0, 0};
  }
}

struct SlotCase {
  std::vector<int> fullRows;
  std::array<int16_t, 4> slots;
  int speedup;
};

TEST(FindFullRows, FillsTheSlotsFromTheBottomAndKeepsTheHighestOfMore) {
  const SlotCase cases[] = {
      {{}, {0, 0, 0, 0}, 0},
      {{20}, {20, 0, 0, 0}, 0},
      {{15}, {15, 0, 0, 0}, 7},
      {{20, 17}, {20, 17, 0, 0}, 7},
      {{20, 19, 18}, {20, 19, 18, 0}, 14},
      {{20, 19, 18, 17}, {20, 19, 18, 17}, 21},
      {{19, 18, 17, 16}, {19, 18, 17, 16}, 28},
      // A fifth full row takes the place of the fourth-lowest.
      {{20, 19, 18, 17, 16}, {20, 19, 18, 16}, 21},
      {{20, 14, 12, 9, 5, 1}, {20, 14, 12, 1}, 21},
  };
  for (bool extended : {false, true}) {
    const GameLayout layout = GameTypeLayout(extended);
    for (const SlotCase& c : cases) {
      Well well = EmptyWell(layout);
      for (int row : c.fullRows) FillRow(well, layout, row, 2);
      const RowSlots slots = FindFullRows(well, layout);
      EXPECT_EQ(slots.rows, c.slots) << c.fullRows.size() << " rows, extended " << extended;
      EXPECT_EQ(ClearSpeedup(slots), c.speedup) << c.fullRows.size() << " rows";
    }
  }
}

TEST(FindFullRows, NeedsEveryPlayColumnOfItsGameType) {
  const GameLayout standard = GameTypeLayout(false);
  const GameLayout extended = GameTypeLayout(true);
  Well well = EmptyWell(extended);
  FillRow(well, standard, 20, 1);  // columns 2..11 only
  FillRow(well, extended, 19, 1);
  well.At(13, 19).occupied = 0;  // one gap at the right edge
  FillRow(well, extended, 18, 1);
  well.At(0, 18).occupied = 0;  // one at the left edge
  EXPECT_EQ(FindFullRows(well, extended).rows, (std::array<int16_t, 4>{0, 0, 0, 0}));
  // The hidden rows and the floor are never counted.
  Well hidden = EmptyWell(standard);
  FillRow(hidden, standard, 0, 1);
  FillRow(hidden, standard, -1, 1);
  EXPECT_EQ(FindFullRows(hidden, standard).rows[0], 0);
}

// Rows 20 and 17 removed: 18 and 19 move down one, the rows above 17 two; the
// hidden rows come into view and also stay where they were.
TEST(PackRows, MovesEachRowDownByTheRemovedRowsBelowIt) {
  const GameLayout layout = GameTypeLayout(false);
  Well well = EmptyWell(layout);
  for (int row = -1; row <= 20; ++row) {
    well.At(3, row) = {static_cast<uint8_t>(row + 2), 1, 0, 0};
  }
  RowSlots slots;
  slots.rows = {20, 17, 0, 0};
  PackRows(well, layout, slots);
  auto colourAt = [&](int row) { return well.At(3, row).colour; };
  EXPECT_EQ(colourAt(20), 19 + 2);
  EXPECT_EQ(colourAt(19), 18 + 2);
  EXPECT_EQ(colourAt(18), 16 + 2);
  EXPECT_EQ(colourAt(3), 1 + 2);
  EXPECT_EQ(colourAt(2), 0 + 2);
  EXPECT_EQ(colourAt(1), -1 + 2);
  EXPECT_EQ(colourAt(0), 0 + 2);
  EXPECT_EQ(colourAt(-1), -1 + 2);
}

// Thousands of random wells, one to five full rows anywhere: every block that
// stays must land where the rows below it left room, keep its colour, and join
// exactly the neighbours it joined before that still exist.
TEST(RowRemoval, BlocksMoveDownAndLoseOnlyTheLinksIntoRemovedRows) {
  std::mt19937 rng(20240601);
  for (int round = 0; round < 3000; ++round) {
    const GameLayout layout = GameTypeLayout(round % 3 == 0);
    std::vector<int> full;
    const int fullCount = 1 + static_cast<int>(rng() % 5);
    while (static_cast<int>(full.size()) < fullCount) {
      const int row = 1 + static_cast<int>(rng() % 20);
      if (std::find(full.begin(), full.end(), row) == full.end()) full.push_back(row);
    }
    testing::SideMap sides;
    const Well before = testing::RandomJoinedWell(rng, layout, full, sides);
    Well well = before;
    const RowSlots slots = FindFullRows(well, layout);
    ASSERT_EQ(slots.Count(), std::min(fullCount, 4));
    CutLinksAroundRows(well, layout, slots);
    PackRows(well, layout, slots);

    const int removed = slots.Count();
    for (int from = -1; from <= 20; ++from) {
      if (slots.Holds(from)) continue;
      int shift = 0;
      for (int16_t row : slots.rows) shift += (row != 0 && row > from) ? 1 : 0;
      uint8_t lost = 0;
      if (slots.Holds(from + 1)) lost |= testing::kDown;
      if (slots.Holds(from - 1)) lost |= testing::kUp;
      // The hidden rows are never rewritten: they keep their blocks, cut.
      std::vector<int> targets;
      if (from + shift >= 1) targets.push_back(from + shift);
      if (from <= 0) targets.push_back(from);
      for (int to : targets) {
        for (int column = layout.leftColumn; column <= layout.rightColumn; ++column) {
          const Cell& was = before.At(column, from);
          const Cell& now = well.At(column, to);
          ASSERT_EQ(now.occupied, was.occupied) << round << ": " << column << "," << from;
          if (!was.occupied) continue;
          EXPECT_EQ(now.colour, was.colour);
          EXPECT_EQ(testing::JoinedSides(now.connectionKind, now.orientation),
                    testing::SidesAt(sides, column, from) & ~lost)
              << round << ": " << column << "," << from << " -> " << to;
        }
      }
    }
    // The rows that received nothing are empty inside the walls.
    for (int row = 1; row <= removed - 2; ++row) {
      for (int column = layout.leftColumn; column <= layout.rightColumn; ++column) {
        EXPECT_EQ(well.At(column, row).occupied, 0) << round << ": " << column << "," << row;
      }
    }
    const Well fresh = EmptyWell(layout);
    for (int column = Well::kFirstColumn; column <= Well::kLastColumn; ++column) {
      for (int row = Well::kFirstRow; row <= Well::kLastRow; ++row) {
        const bool play = column >= layout.leftColumn && column <= layout.rightColumn && row <= 20;
        if (!play) {
          ASSERT_EQ(well.Occupied(column, row), fresh.Occupied(column, row))
              << round << ": fixed cell " << column << "," << row;
        }
      }
    }
  }
}

}  // namespace
}  // namespace molvex
