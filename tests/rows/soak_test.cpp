// Many whole games with random settings and keys, the well and the counters
// checked after every piece. The benchmark of the same name plays far more.
// The 250 games are five runs of 50, each from its own seed, so that they
// play side by side.

#include <gtest/gtest.h>

#include <iostream>

#include "rows/soak_games.h"

namespace molvex {
namespace {

constexpr int kGamesPerRun = 50;

class Soak : public ::testing::TestWithParam<uint32_t> {};

TEST_P(Soak, RandomGamesKeepTheWellAndTheCountersSound) {
  testing::SoakGames soak(GetParam(), false);
  for (int game = 0; game < kGamesPerRun; ++game) soak.PlayOne();
  for (const std::string& violation : soak.violations) ADD_FAILURE() << violation;
  // Real games, with single and multiple rows cleared along the way, and
  // nearly every piece checked on its own.
  EXPECT_GT(soak.pieces, kGamesPerRun * 10);
  EXPECT_GT(soak.landingsByRows[1], 10);
  EXPECT_GT(soak.landingsByRows[2] + soak.landingsByRows[3] + soak.landingsByRows[4], 0);
  EXPECT_LT(soak.piecesSeenTogether, soak.pieces / 20);
  std::cout << "pieces " << soak.pieces << ", landings by rows cleared";
  for (int count : soak.landingsByRows) std::cout << " " << count;
  std::cout << ", pieces checked together " << soak.piecesSeenTogether
            << ", landings at the score limit " << soak.cappedGames
            << ", games with blocks in the hidden rows " << soak.gamesWithHiddenBlocks << "\n";
}

INSTANTIATE_TEST_SUITE_P(FiveRuns, Soak, ::testing::Values(4242u, 1u, 2u, 3u, 4u),
                         [](const ::testing::TestParamInfo<uint32_t>& info) {
                           return "Seed" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace molvex
