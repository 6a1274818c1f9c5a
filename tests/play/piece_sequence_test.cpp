/*
 * Draws whole piece sequences with NewPieceSequence and checks the entries as numbers, without
 * building a piece. The first test gathers counts over many sequences and compares them with the
 * expected shares, for 7 and for 13 kinds. The second ties the result to the clock: two worlds
 * started at the same time of day must agree until one clock moves on.
 */
#include "play/piece_sequence.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "play/new_piece_sequence.h"
#include "play/play_world.h"
#include "support/param_names.h"

namespace molvex {
namespace {

using test::PlayWorld;

struct SequenceCase {
  int gameType;
  // Valid kinds run from 0 to kinds - 1.
  int kinds;
};

class SequenceStatistics : public ::testing::TestWithParam<SequenceCase> {};

// Forty sequences, each seeded from a later time of day: every kind comes up
// about equally often, and a kind follows itself about once in k*k pairs.
TEST_P(SequenceStatistics, KindsInRangeEvenlySpreadAndRepeatsNearOneInKSquared) {
  const SequenceCase param = GetParam();
  PlayWorld world(param.gameType);
  Program& program = world.program;
  std::array<int, 16> counts{};
  int pairs = 0;
  int repeats = 0;
  constexpr int kSequences = 40;
  for (int s = 0; s < kSequences; ++s) {
    // Moves the clock on, so that the next sequence is not drawn from the same time as the last.
    world.platform.DelayMs(37);
    NewPieceSequence(program.sequence, program.layout, program.random, program.platform);
    ASSERT_EQ(program.sequence.sequenceIndex, 0);
    ASSERT_EQ(program.sequence.pieceKindCount, param.kinds);
    for (int i = 0; i < kSequenceLength; ++i) {
      const int kind = program.sequence[i];
      // Must stop the test, not just report: kind is the index into counts on the next line, which
      // has room for 16.
      ASSERT_LT(kind, param.kinds) << "entry " << i;
      ++counts[static_cast<std::size_t>(kind)];
      // The first entry has no predecessor within its sequence, so a sequence adds kSequenceLength
      // - 1 pairs.
      if (i > 0) {
        ++pairs;
        if (kind == program.sequence[i - 1]) ++repeats;
      }
    }
  }
  const double total = kSequences * kSequenceLength;
  for (int kind = 0; kind < param.kinds; ++kind) {
    // The margin is absolute: with 7 kinds a share may lie between about 0.133 and 0.153.
    EXPECT_NEAR(counts[static_cast<std::size_t>(kind)] / total, 1.0 / param.kinds, 0.01)
        << "kind " << kind;
  }
  // Independent draws would repeat once in k pairs. One redraw after a repeat gives 1/k * 1/k, so
  // 1/49 for 7 kinds and 1/169 for 13.
  const double expected = 1.0 / (param.kinds * param.kinds);
  // Five standard deviations of the binomial count.
  const double tolerance = 5 * std::sqrt(expected / pairs);
  EXPECT_NEAR(repeats / static_cast<double>(pairs), expected, tolerance);
}

INSTANTIATE_TEST_SUITE_P(BothGameTypes, SequenceStatistics,
                         ::testing::Values(SequenceCase{0, 7}, SequenceCase{1, 13}),
                         [](const ::testing::TestParamInfo<SequenceCase>& info) {
                           return test::GameTypeName(info.param.gameType);
                         });

TEST(PieceSequenceDrawing, TheSameClockGivesTheSameSequenceAndALaterOneAnother) {
  PlayWorld first;
  PlayWorld second;
  NewPieceSequence(first.program.sequence, first.program.layout, first.program.random,
                   first.program.platform);
  NewPieceSequence(second.program.sequence, second.program.layout, second.program.random,
                   second.program.platform);
  EXPECT_EQ(first.program.sequence.entries, second.program.sequence.entries);
  // The later sequence is compared with the one the other world drew at the starting time.
  second.platform.DelayMs(10);
  NewPieceSequence(second.program.sequence, second.program.layout, second.program.random,
                   second.program.platform);
  EXPECT_NE(first.program.sequence.entries, second.program.sequence.entries);
}

}  // namespace
}  // namespace molvex
