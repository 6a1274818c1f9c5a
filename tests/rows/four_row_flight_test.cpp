#include "rows/four_row_flight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "numbered.h"
#include "render/cell_drawing.h"
#include "rows/flight_path.h"
#include "rows/rows_rig.h"
#include "rows/test_wells.h"

namespace molvex {
namespace {

using testing::EmptyWell;
using testing::GameTypeLayout;

// The dot's position at every step, x = 1..630.
std::vector<int> FlightHeights() {
  std::vector<int> heights{kFlightStartY};
  for (int x = 1; x < kFlightSteps; ++x) heights.push_back(FlightYAfter(x));
  return heights;
}

std::vector<int> HiddenSteps(const Well& well, const GameLayout& layout, const Settings& settings) {
  const std::vector<int> heights = FlightHeights();
  std::vector<int> hidden;
  for (int x = 1; x <= kFlightSteps; ++x) {
    if (FlightDotHidden(well, layout, settings, x, Numbered(heights, x))) hidden.push_back(x);
  }
  return hidden;
}

std::vector<int> Ranges(std::initializer_list<std::pair<int, int>> ranges) {
  std::vector<int> steps;
  for (auto [first, last] : ranges) {
    for (int x = first; x <= last; ++x) steps.push_back(x);
  }
  return steps;
}

TEST(FlightPath, RisesFromTheLowerLeftAlongARoundedSquareRoot) {
  const std::vector<int> heights = FlightHeights();
  EXPECT_EQ(heights[0], 340);
  EXPECT_EQ(heights[1], 293);    // 300 - round(7.07)
  EXPECT_EQ(heights[154], 212);  // x = 155: 300 - round(87.75)
  EXPECT_EQ(heights[198], 201);  // x = 199: 300 - round(99.499)
  EXPECT_EQ(heights[199], 200);  // x = 200: 300 - round(99.75)
  EXPECT_EQ(heights[629], 123);
  EXPECT_EQ(FlightYAfter(630), 123);
  ASSERT_EQ(heights.size(), static_cast<std::size_t>(kFlightSteps));
  for (std::size_t i = 2; i < heights.size(); ++i) EXPECT_LE(heights[i], heights[i - 1]) << i;
}

TEST(FlightPath, CellGridTruncatesTowardsZero) {
  EXPECT_EQ(FlightCellColumn(167), -1);
  EXPECT_EQ(FlightCellColumn(168), 0);
  EXPECT_EQ(FlightCellColumn(202), 0);
  EXPECT_EQ(FlightCellColumn(203), 1);
  EXPECT_EQ(FlightCellColumn(59), -7);
  EXPECT_EQ(FlightCellColumn(60), -6);
  EXPECT_EQ(FlightCellColumn(630), 24);
  EXPECT_EQ(FlightCellRow(123), 6);
  EXPECT_EQ(FlightCellRow(152), 8);
  EXPECT_EQ(FlightCellRow(153), 9);
}

// With only the fixed cells in the well, the dot hides behind the heading
// bars of the side boxes and the walls; the "Closed" backdrop adds the well.
TEST(FlightPath, HidesBehindWallsHeadingBarsAndTheClosedWell) {
  struct Case {
    bool extended;
    int backgroundType;
    std::vector<int> hidden;
  };
  const Case cases[] = {
      {false, 0, Ranges({{155, 199}, {203, 220}, {401, 509}})},
      {false, 1, Ranges({{155, 199}, {203, 220}, {204, 402}, {401, 509}})},
      {true, 0, Ranges({{150, 167}, {437, 509}})},
      {true, 1, Ranges({{150, 167}, {168, 438}, {437, 509}})},
  };
  for (const Case& c : cases) {
    const GameLayout layout = GameTypeLayout(c.extended);
    Settings settings;
    settings.backgroundType = static_cast<int8_t>(c.backgroundType);
    std::vector<int> expected = c.hidden;
    std::sort(expected.begin(), expected.end());
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    EXPECT_EQ(HiddenSteps(EmptyWell(layout), layout, settings), expected)
        << "extended " << c.extended << ", background " << c.backgroundType;
  }
}

// A block of the well hides the dot over its own cell and nowhere else.
TEST(FlightPath, HidesBehindABlockOnlyOverItsCell) {
  const GameLayout layout = GameTypeLayout(false);
  const Well empty = EmptyWell(layout);
  Well well = empty;
  well.At(5, 11).occupied = 1;  // column 5 covers x = 275..292; the path is in row 11 there
  const std::vector<int> before = HiddenSteps(empty, layout, Settings{});
  std::vector<int> added;
  for (int x : HiddenSteps(well, layout, Settings{})) {
    if (!std::binary_search(before.begin(), before.end(), x)) added.push_back(x);
  }
  ASSERT_FALSE(added.empty());
  for (int x : added) {
    EXPECT_GE(x, 275);
    EXPECT_LE(x, 292);
  }
}

using testing::RigOptions;
using testing::RowsRig;

// A well with a few blocks where the dot passes (rows 9..11 near x = 275..330).
void PlaceBlocks(RowsRig& rig) {
  for (int column : {5, 6, 7}) rig.program.well.At(column, 11) = {4, 1, 0, 0};
  rig.program.well.At(8, 9) = {2, 1, 0, 0};
  rig.FillRow(20, 3);
  rig.program.well.At(6, 20).occupied = 0;
}

TEST(FourRowFlight, LeavesNeitherPageNorTheWellChanged) {
  for (const RigOptions options : {RigOptions{}, RigOptions{.extended = true, .closed = true}}) {
    RowsRig rig(options);
    PlaceBlocks(rig);
    rig.DrawWell();
    const auto page0 = rig.CopyPage(0), page1 = rig.CopyPage(1);
    const Well before = rig.program.well;
    FourRowFlight(rig.program.display, rig.program.well, rig.program.layout, rig.program.settings);
    EXPECT_EQ(rig.CopyPage(0), page0);
    EXPECT_EQ(rig.CopyPage(1), page1);
    EXPECT_EQ(std::memcmp(&rig.program.well, &before, sizeof(Well)), 0);
    ASSERT_FALSE(rig.Tones().empty());
    EXPECT_EQ(rig.Tones().back().hz, 0);
  }
}

// Where a picture differs from the well without the dot: nowhere, or one
// 2x2 dot (palette index 10 laid over by XOR) whose top left corner is
// returned.
std::optional<std::pair<int, int>> DotIn(const std::vector<uint8_t>& frame,
                                         const std::vector<uint8_t>& plain, bool& clean) {
  std::vector<std::pair<int, int>> changed;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const auto i = static_cast<std::size_t>(y * kScreenWidth + x);
      if (frame[i] == plain[i]) continue;
      if ((frame[i] ^ plain[i]) != 10) clean = false;
      changed.push_back({x, y});
    }
  }
  if (changed.empty()) return std::nullopt;
  const auto [x, y] = changed.front();
  const std::vector<std::pair<int, int>> dot = {{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}};
  if (changed != dot) clean = false;
  return changed.front();
}

// Every picture shown during the flight holds at most one dot, on the path,
// where no block, wall, heading bar or closed backdrop hides it; the dot goes
// on beyond the well after vanishing in it.
TEST(FourRowFlight, DotShowsOnlyWhereNothingHidesIt) {
  for (const RigOptions options :
       {RigOptions{}, RigOptions{.closed = true}, RigOptions{.extended = true}}) {
    RowsRig rig(options);
    PlaceBlocks(rig);
    rig.DrawWell();
    const auto plain = rig.CopyPage(0);
    const std::vector<int> heights = FlightHeights();
    std::vector<int> seen;
    bool clean = true;
    rig.WatchFrames([&](const std::vector<uint8_t>& frame) {
      const auto dot = DotIn(frame, plain, clean);
      if (!dot) return;
      const auto [x, y] = *dot;
      if (x < 1 || x > kFlightSteps || Numbered(heights, x) != y) {
        clean = false;
        return;
      }
      seen.push_back(x);
    });
    FourRowFlight(rig.program.display, rig.program.well, rig.program.layout, rig.program.settings);
    rig.headless.SetRefreshHandler(nullptr);
    EXPECT_TRUE(clean);
    ASSERT_GT(seen.size(), 30u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    for (int x : seen) {
      EXPECT_FALSE(FlightDotHidden(rig.program.well, rig.program.layout, rig.program.settings, x,
                                   Numbered(heights, x)))
          << x;
    }
    EXPECT_LT(seen.front(), 150);
    EXPECT_GT(seen.back(), 509);
    const bool crossedWell = std::any_of(seen.begin(), seen.end(), [&](int x) {
      return x > CellX(rig.Left()) && x < CellX(rig.Right());
    });
    EXPECT_EQ(crossedWell, !options.closed);
  }
}

}  // namespace
}  // namespace molvex
