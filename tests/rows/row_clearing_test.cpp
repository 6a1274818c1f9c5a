#include "rows/row_clearing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "rows/link_cutting.h"
#include "rows/rows_rig.h"

namespace molvex {
namespace {

using testing::RigOptions;
using testing::RowsRig;

bool SameWell(const Well& a, const Well& b) { return std::memcmp(&a, &b, sizeof(Well)) == 0; }

TEST(ClearFullRows, DoesNothingWithoutAFullRow) {
  RowsRig rig;
  rig.FillRow(20, 2);
  rig.program.well.At(9, 20).occupied = 0;
  rig.DrawWell();
  const Well before = rig.program.well;
  const auto page0 = rig.CopyPage(0), page1 = rig.CopyPage(1);
  const uint64_t start = rig.headless.NowMicros();
  const int visible = rig.program.display.render.visiblePage;
  rig.program.game.piecePoints = 15;
  ClearFullRows(rig.program);
  EXPECT_TRUE(SameWell(rig.program.well, before));
  EXPECT_EQ(rig.program.game.lines, 0);
  EXPECT_EQ(rig.program.game.piecePoints, 15);
  EXPECT_TRUE(rig.Tones().empty());
  EXPECT_TRUE(rig.platform.delays.empty());
  EXPECT_EQ(rig.headless.NowMicros(), start);
  EXPECT_EQ(rig.program.display.render.visiblePage, visible);
  EXPECT_EQ(rig.CopyPage(0), page0);
  EXPECT_EQ(rig.CopyPage(1), page1);
}

struct WipeCase {
  std::vector<int> fullRows;
  bool extended;
  bool sound;
  int stepDelay;
  int factor;
};

// The delays of the wipe (tick, step delay, and one step delay more) and of
// the sweep, as they reach the clock; the rows count and multiply the points.
TEST(ClearFullRows, WipeStepsAreShortenedByTheRowsRemoved) {
  const WipeCase cases[] = {
      {{20}, false, true, 28, 2},
      {{15}, false, true, 21, 2},
      {{20, 17}, false, true, 21, 5},
      {{20, 19, 18}, false, true, 14, 10},
      {{20, 19, 18, 17}, false, true, 7, 20},
      {{19, 18, 17, 16}, false, true, 0, 20},
      {{20}, true, true, 28, 2},
      {{15}, false, false, 21, 2},
      {{12, 10}, true, false, 14, 5},
  };
  for (const WipeCase& c : cases) {
    RowsRig rig({.extended = c.extended, .sound = c.sound});
    for (int row : c.fullRows) rig.FillRow(row, 3);
    rig.DrawWell();
    rig.program.game.piecePoints = 7;
    rig.program.game.lines = 30;
    ClearFullRows(rig.program);

    const int steps = c.extended ? 7 : 5;
    std::vector<int> expected;
    for (int step = 0; step < steps; ++step) {
      if (c.sound) expected.push_back(3);
      expected.push_back(c.stepDelay);
    }
    expected.push_back(c.stepDelay);
    if (c.sound) expected.insert(expected.end(), 303, 1);
    EXPECT_EQ(rig.platform.delays, expected) << c.fullRows.size() << " rows from " << c.fullRows[0];
    EXPECT_EQ(rig.program.game.lines, 30 + static_cast<int>(c.fullRows.size()));
    EXPECT_EQ(rig.program.game.piecePoints, 7 * c.factor);
  }
}

// The ticks of the wipe in virtual time: a step lasts its tick and its delay,
// however short, since its flips do not wait for a refresh. Four rows above
// the bottom leave no delay at all: their whole wipe and redraw take 15 ms.
TEST(ClearFullRows, TicksAreSpacedByTheTickAndTheStepDelay) {
  struct Case {
    std::vector<int> fullRows;
    bool extended;
    uint64_t spacingMicros;
  };
  const Case cases[] = {
      {{20}, false, 31000},
      {{15}, false, 24000},
      {{20, 19}, false, 24000},
      {{20, 19, 18}, false, 17000},
      {{20, 19, 18, 17}, false, 10000},
      {{19, 18, 17, 16}, false, 3000},
      {{20}, true, 31000},
      {{12, 10}, true, 17000},
  };
  for (const Case& c : cases) {
    RowsRig rig({.extended = c.extended});
    for (int row : c.fullRows) rig.FillRow(row, 3);
    rig.DrawWell();
    ClearFullRows(rig.program);
    std::vector<uint64_t> ticks;
    for (const ToneEvent& tone : rig.Tones()) {
      if (tone.hz == 100) ticks.push_back(tone.micros);
    }
    const std::size_t steps = c.extended ? 7 : 5;
    ASSERT_GE(ticks.size(), steps) << c.fullRows[0];
    for (std::size_t i = 1; i < steps; ++i) {
      EXPECT_EQ(ticks[i] - ticks[i - 1], c.spacingMicros)
          << c.fullRows.size() << " rows from " << c.fullRows[0] << ", step " << i;
    }
    // After the last step's delay, one more delay, the redraw and the sweep,
    // whose first request of 1 Hz changes nothing: its first tone comes 1 ms
    // after it starts.
    const uint64_t stepDelay = c.spacingMicros - 3000;
    const uint64_t sweepStart = rig.Tones()[2 * steps].micros - 1000;
    EXPECT_EQ(sweepStart - ticks[0], steps * c.spacingMicros + stepDelay) << c.fullRows[0];
  }
}

// Each wipe step ticks at 100 Hz for 3 ms; the sweep then buzzes for 303 ms,
// requests of 18 Hz or less leaving the tone as it was; silence at the end.
TEST(ClearFullRows, TicksAndSweeps) {
  RowsRig rig;
  rig.FillRow(20, 3);
  rig.DrawWell();
  ClearFullRows(rig.program);
  const std::vector<ToneEvent> tones = rig.Tones();
  ASSERT_GT(tones.size(), 10u);
  for (std::size_t step = 0; step < 5; ++step) {
    EXPECT_EQ(tones[2 * step].hz, 100);
    EXPECT_EQ(tones[2 * step + 1].hz, 0);
    EXPECT_EQ(tones[2 * step + 1].micros - tones[2 * step].micros, 3000u);
  }
  // The first request of the sweep is 1 Hz, which changes nothing.
  const uint64_t sweepStart = tones[10].micros - 1000;
  std::vector<std::pair<uint64_t, int>> expected;
  for (int f = 51; f <= 151; ++f) {
    const int requests[] = {f - 50, 152 - f, 30};
    for (int i = 0; i < 3; ++i) {
      if (requests[i] > 18)
        expected.push_back(
            {sweepStart + static_cast<uint64_t>(3 * (f - 51) + i) * 1000u, requests[i]});
    }
  }
  expected.push_back({sweepStart + 303000, 0});
  std::vector<std::pair<uint64_t, int>> actual;
  for (std::size_t i = 10; i < tones.size(); ++i) actual.push_back({tones[i].micros, tones[i].hz});
  EXPECT_EQ(actual, expected);
}

TEST(ClearFullRows, SilentWithSoundOffButForTheFinalStop) {
  RowsRig rig({.sound = false});
  rig.FillRow(20, 3);
  rig.FillRow(19, 3);
  rig.DrawWell();
  ClearFullRows(rig.program);
  const std::vector<ToneEvent> tones = rig.Tones();
  ASSERT_EQ(tones.size(), 1u);
  EXPECT_EQ(tones[0].hz, 0);
}

// How far the wipe of row 15 has got in a picture: -1 untouched, k when the
// columns 6 - k .. 7 + k show the background and the rest the row's blocks,
// 99 for anything else.
int WipeStep(RowsRig& rig, const Well& before, const uint8_t* pixels) {
  int erased = 0;
  std::vector<bool> shows(20, false);
  for (int column = rig.Left(); column <= rig.Right(); ++column) {
    const bool background = RowsRig::CellShows(pixels, column, 15, rig.Background(column, 15));
    const bool block =
        RowsRig::CellShows(pixels, column, 15, rig.ImageOfWellCell(before, column, 15));
    if (!background && !block) return 99;
    shows[static_cast<std::size_t>(column - rig.Left())] = background;
    erased += background ? 1 : 0;
  }
  if (erased == 0) return -1;
  const int k = erased / 2 - 1;
  for (int column = rig.Left(); column <= rig.Right(); ++column) {
    const bool inside = column >= 6 - k && column <= 7 + k;
    if (shows[static_cast<std::size_t>(column - rig.Left())] != inside) return 99;
  }
  return k;
}

// The row goes from the middle outwards, one pair of columns per step, on
// both pages; the blocks joined to it across the cut show their cut edges
// from the step that erases their neighbour.
TEST(ClearFullRows, WipesFromTheMiddleOutwardsOnBothPages) {
  for (bool extended : {false, true}) {
    RowsRig rig({.extended = extended});
    Well& well = rig.program.well;
    rig.FillRow(15, 1);
    well.At(6, 15) = {1, 1, 1, 2};  // joined up to (6, 14)
    well.At(6, 14) = {3, 1, 1, 4};
    well.At(7, 15) = {1, 1, 1, 4};  // joined down to (7, 16)
    well.At(7, 16) = {3, 1, 1, 2};
    for (int column : {3, 9, 10}) well.At(column, 18) = {3, 1, 0, 0};
    rig.DrawWell();
    const Well before = well;
    const Image& cutAbove = rig.ExpectedImage(3, 0, 0, true);
    std::vector<int> steps;
    bool cutEdgesShown = true;
    bool otherPageInStep = true;
    rig.WatchFrames([&](const std::vector<uint8_t>& frame) {
      const int step = WipeStep(rig, before, frame.data());
      if (steps.empty() || steps.back() != step) steps.push_back(step);
      if (step < 0 || step > 50 || std::count(steps.begin(), steps.end(), 99) > 0) return;
      cutEdgesShown = cutEdgesShown && RowsRig::CellShows(frame.data(), 6, 14, cutAbove) &&
                      RowsRig::CellShows(frame.data(), 7, 16, cutAbove);
      const int hidden = 1 - rig.gfx.VisualPage();
      const int other = WipeStep(rig, before, rig.gfx.PagePixels(hidden));
      // The redraw after the last step may already be on the page being drawn.
      const bool lastStep = step == 6 - rig.Left();
      otherPageInStep =
          otherPageInStep && (other == step || other == step + 1 || (lastStep && other == 99));
    });
    ClearFullRows(rig.program);
    rig.headless.SetRefreshHandler(nullptr);

    std::vector<int> wipe;
    for (int step : steps) {
      if (step == 99) break;
      if (step >= 0) wipe.push_back(step);
    }
    std::vector<int> expected;
    for (int k = 0; k <= 6 - rig.Left(); ++k) expected.push_back(k);
    EXPECT_EQ(wipe, expected) << "extended " << extended;
    EXPECT_TRUE(cutEdgesShown);
    EXPECT_TRUE(otherPageInStep);
  }
}

// Random wells, one to five full rows, every look: afterwards the well is the
// packed one and both pages show it; nothing outside the well is left
// changed, not even by the flight.
TEST(ClearFullRows, LeavesBothPagesShowingThePackedWell) {
  std::mt19937 rng(77);
  const RigOptions looks[] = {
      {},
      {.solid = false},
      {.extended = true},
      {.extended = true, .solid = false, .closed = true, .sound = false},
  };
  for (int round = 0; round < 24; ++round) {
    const RigOptions options = looks[round % 4];
    RowsRig rig(options);
    std::vector<int> full;
    const int count = 1 + round % 5;
    while (static_cast<int>(full.size()) < count) {
      const int row = 2 + static_cast<int>(rng() % 19);
      if (std::find(full.begin(), full.end(), row) == full.end()) full.push_back(row);
    }
    testing::SideMap sides;
    rig.program.well = testing::RandomJoinedWell(rng, rig.program.layout, full, sides);
    rig.DrawWell();
    const auto page0 = rig.CopyPage(0), page1 = rig.CopyPage(1);
    Well expected = rig.program.well;
    const RowSlots slots = FindFullRows(expected, rig.program.layout);
    CutLinksAroundRows(expected, rig.program.layout, slots);
    PackRows(expected, rig.program.layout, slots);

    ClearFullRows(rig.program);
    EXPECT_TRUE(SameWell(rig.program.well, expected)) << round;
    EXPECT_TRUE(rig.PageShowsWell(rig.gfx.PagePixels(0), expected)) << round;
    EXPECT_TRUE(rig.PageShowsWell(rig.gfx.PagePixels(1), expected)) << round;
    EXPECT_EQ(rig.DifferencesOutsideWell(rig.gfx.PagePixels(0), page0.data()), 0) << round;
    EXPECT_EQ(rig.DifferencesOutsideWell(rig.gfx.PagePixels(1), page1.data()), 0) << round;
  }
}

// Five full rows: the lowest three and the highest go, the fourth-lowest
// stays full, comes down to the bottom and goes at the next landing.
TEST(ClearFullRows, FifthFullRowWaitsForTheNextLanding) {
  RowsRig rig({.sound = false});
  for (int row = 16; row <= 20; ++row) rig.FillRow(row, row - 14);
  rig.DrawWell();
  rig.program.game.piecePoints = 65;
  ClearFullRows(rig.program);
  EXPECT_EQ(rig.program.game.lines, 4);
  EXPECT_EQ(rig.program.game.piecePoints, 1300);
  EXPECT_TRUE(RowFull(rig.program.well, rig.program.layout, 20));
  EXPECT_EQ(rig.program.well.At(rig.Left(), 20).colour, 17 - 14);
  for (int row = 1; row <= 19; ++row) {
    EXPECT_FALSE(rig.program.well.Occupied(rig.Left(), row)) << row;
  }
  rig.program.game.piecePoints = 5;
  ClearFullRows(rig.program);
  EXPECT_EQ(rig.program.game.lines, 5);
  EXPECT_EQ(rig.program.game.piecePoints, 10);
  EXPECT_FALSE(RowFull(rig.program.well, rig.program.layout, 20));
  EXPECT_TRUE(rig.PageShowsWell(rig.gfx.PagePixels(0), rig.program.well));
}

// Nothing reads the keyboard meanwhile: keys typed during the wipe, the sweep
// and the flight wait in the buffer, up to its 15 keystrokes.
TEST(ClearFullRows, KeysTypedMeanwhileWaitInTheBuffer) {
  RowsRig rig;
  for (int row = 17; row <= 20; ++row) rig.FillRow(row, 2);
  rig.DrawWell();
  std::string error;
  ASSERT_TRUE(rig.headless.QueueScript("+50 \"a\" +400 Up +1000 \"b\"", error)) << error;
  ClearFullRows(rig.program);
  EXPECT_EQ(rig.headless.PendingKeyBytes(), 4);
  EXPECT_EQ(rig.platform.ReadKeyCode(), 'a');

  RowsRig burst;
  burst.FillRow(20, 2);
  burst.DrawWell();
  ASSERT_TRUE(burst.headless.QueueScript("+20 \"abcdefghijklmnopqrst\"", error)) << error;
  ClearFullRows(burst.program);
  EXPECT_EQ(burst.headless.PendingKeyBytes(), 15);
}

}  // namespace
}  // namespace molvex
