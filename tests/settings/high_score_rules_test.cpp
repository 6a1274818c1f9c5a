/*
 * Checks MakeRoomForScore, which finds the row a new score earns, moves that row and those below
 * it down by one and returns its number, or 0 when the score earns none. Each test builds a table
 * with TableWith, makes the call, then compares the returned row or reads the table back. The
 * returned row still has its old values, so the caller has to fill it.
 */
#include "settings/high_score_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace molvex {
namespace {

// Fills one table's ranks 1..n with the given scores, naming each row after
// its score so moved rows can be recognised.
void Fill(HighScoreTable& table, bool extended, const std::vector<int32_t>& scores) {
  // Both game types share one HighScoreTable, so ranks are counted from FirstTableRow of the type
  // asked for.
  int row = FirstTableRow(extended);
  for (int32_t score : scores) {
    table.Row(row++) = {std::to_string(score), score, score / 10};
  }
}

HighScoreTable TableWith(bool extended, const std::vector<int32_t>& scores) {
  HighScoreTable table;
  Fill(table, extended, scores);
  return table;
}

std::vector<int32_t> Scores(const HighScoreTable& table, bool extended) {
  std::vector<int32_t> scores;
  for (int row = FirstTableRow(extended); row < FirstTableRow(extended) + 10; ++row) {
    scores.push_back(table.Row(row).score);
  }
  return scores;
}

struct PlaceCase {
  const char* what;
  std::vector<int32_t> before;
  int32_t score;
  int place;  // rank, 0 for none
};

TEST(MakeRoomForScore, FindsTheRankAndTiesGoBelow) {
  const std::vector<int32_t> full = {900, 800, 700, 600, 500, 400, 300, 200, 100, 50};
  // A score has to beat a row to take its rank: 700 against 900, 800, 700, 600 lands at 4, and 0
  // cannot displace the zeros of an empty table. The last case needs a signed comparison, since as
  // unsigned -2 would beat 10.
  const PlaceCase cases[] = {
      {"first score in an empty table", {}, 1, 1},
      {"zero never enters an empty table", {}, 0, 0},
      {"negative never enters an empty table", {}, -5, 0},
      {"equal to rank 3 goes to rank 4", {900, 800, 700, 600}, 700, 4},
      {"between ranks", full, 650, 4},
      {"new best", full, 901, 1},
      {"equal to rank 10 stays out", full, 50, 0},
      {"just above rank 10", full, 51, 10},
      {"below every row", full, 10, 0},
      {"after the filled rows of a part table", {900, 800}, 5, 3},
      {"signed comparison with a negative row", {10, -3}, -2, 2},
  };
  for (bool extended : {false, true}) {
    for (const PlaceCase& c : cases) {
      HighScoreTable table = TableWith(extended, c.before);
      // Place 0 stays 0 and is not offset by the first row, because it means no row at all.
      int expected = c.place == 0 ? 0 : FirstTableRow(extended) + c.place - 1;
      EXPECT_EQ(MakeRoomForScore(table, extended, c.score), expected)
          << c.what << (extended ? " (Extended)" : " (Standard)");
    }
  }
}

TEST(MakeRoomForScore, MovesLowerRowsDownAndDropsRankTen) {
  const std::vector<int32_t> full = {900, 800, 700, 600, 500, 400, 300, 200, 100, 50};
  HighScoreTable table = TableWith(false, full);
  const HighScoreEntry oldRank1 = table.Row(1);
  const HighScoreEntry oldRank9 = table.Row(9);

  ASSERT_EQ(MakeRoomForScore(table, false, 1000), 1);
  // Rank 1 still holds its old values until the name entry fills it.
  EXPECT_EQ(table.Row(1), oldRank1);
  EXPECT_EQ(table.Row(2), oldRank1);
  EXPECT_EQ(table.Row(10), oldRank9);
  EXPECT_EQ(Scores(table, false),
            (std::vector<int32_t>{900, 900, 800, 700, 600, 500, 400, 300, 200, 100}));
}

TEST(MakeRoomForScore, TouchesOnlyItsOwnGameTypesTable) {
  for (bool extended : {false, true}) {
    HighScoreTable table = TableWith(extended, {900, 800, 700});
    // In this other table 850 would rank third, below 4000, so using the wrong game type shows in
    // the returned row.
    Fill(table, !extended, {5000, 4000, 300});
    const HighScoreTable before = table;

    ASSERT_EQ(MakeRoomForScore(table, extended, 850), FirstTableRow(extended) + 1);
    for (int row = FirstTableRow(!extended); row < FirstTableRow(!extended) + 10; ++row) {
      EXPECT_EQ(table.Row(row), before.Row(row)) << "row " << row;
    }
    EXPECT_EQ(Scores(table, extended),
              (std::vector<int32_t>{900, 800, 800, 700, 0, 0, 0, 0, 0, 0}));
  }
}

}  // namespace
}  // namespace molvex
