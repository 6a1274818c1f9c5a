// Many whole games with random settings and keys, the well and the counters
// checked after every piece. The benchmark of the same name plays far more.

#include <gtest/gtest.h>

#include <iostream>

#include "rows/soak_games.h"

namespace molvex {
namespace {

TEST(Soak, RandomGamesKeepTheWellAndTheCountersSound) {
  testing::SoakGames soak(4242, false);
  for (int game = 0; game < 250; ++game) soak.PlayOne();
  for (const std::string& violation : soak.violations) ADD_FAILURE() << violation;
  // Real games, with single and multiple rows cleared along the way, and
  // nearly every piece checked on its own.
  EXPECT_GT(soak.pieces, 250 * 10);
  EXPECT_GT(soak.landingsByRows[1], 20);
  EXPECT_GT(soak.landingsByRows[2] + soak.landingsByRows[3] + soak.landingsByRows[4], 5);
  EXPECT_LT(soak.piecesSeenTogether, soak.pieces / 20);
  std::cout << "pieces " << soak.pieces << ", landings by rows cleared";
  for (int count : soak.landingsByRows) std::cout << " " << count;
  std::cout << ", pieces checked together " << soak.piecesSeenTogether
            << ", landings at the score limit " << soak.cappedGames
            << ", games with blocks in the hidden rows " << soak.gamesWithHiddenBlocks << "\n";
}

}  // namespace
}  // namespace molvex
