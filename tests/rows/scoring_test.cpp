/*
 * Checks what a landed piece is worth and how score and row count grow. The first four tests call
 * the scoring functions on a bare GameState, and the last replays prepared games through GameRun.
 * A piece gathers its value in piecePoints: bonuses are added first, cleared rows multiply the
 * sum, and CollectPiecePoints moves it into the score. The calls must keep that order, because a
 * bonus added after the rows would miss the factor.
 */
#include "rows/scoring.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game_state.h"
#include "play/game_run.h"
#include "program.h"

namespace molvex {
namespace {

TEST(Scoring, QuickDropBonusShrinksWithTheFallSteps) {
  struct Case {
    int fallSteps;
    int bonus;
  };
  // The cases sit on both sides of each change. Nine steps leave a countdown of 11 and earn 10,
  // ten leave 10 and earn 5, nineteen leave 1 and still earn 5. The last case shows the countdown
  // stopping at 0 instead of going negative.
  const Case cases[] = {{0, 10}, {9, 10}, {10, 5}, {19, 5}, {20, 0}, {35, 0}};
  for (const Case& c : cases) {
    GameState game;
    for (int i = 0; i < c.fallSteps; ++i) CountFallStep(game);
    EXPECT_EQ(game.dropCountdown, std::max(0, 20 - c.fallSteps));
    AddQuickDropBonus(game);
    EXPECT_EQ(game.piecePoints, 5 + c.bonus) << c.fallSteps << " fall steps";
  }
}

// One piece from entry to landing, in the order the play loop scores it.
struct PieceCase {
  int level;
  bool previewShown;
  int fallStepsBeforeQuickDrop;  // -1: the piece was not quick-dropped
  int rows;
  // The value after the row factor and before it is collected.
  int points;
};

TEST(Scoring, PieceIsWorthItsBaseBonusesAndRowFactor) {
  const PieceCase cases[] = {
      {0, true, -1, 0, 5},    {0, false, -1, 0, 10},
      {3, false, 0, 2, 175},                          // (5 + 10 + 15 + 5) x 5
      {9, false, 0, 4, 1300}, {9, true, 12, 1, 110},  // (5 + 5 + 45) x 2
      {4, true, 25, 3, 250},                          // (5 + 20) x 10
  };
  for (const PieceCase& c : cases) {
    GameState game;
    game.level = static_cast<int16_t>(c.level);
    game.previewShown = c.previewShown;
    // Starting away from zero shows that points and rows are added to the old totals, not stored
    // over them.
    game.score = 1000;
    game.lines = 7;
    // Zero steps is still a quick drop and earns the full 10; a negative count skips the bonus.
    if (c.fallStepsBeforeQuickDrop >= 0) {
      for (int i = 0; i < c.fallStepsBeforeQuickDrop; ++i) CountFallStep(game);
      AddQuickDropBonus(game);
    }
    AddLandingPoints(game);
    if (c.rows > 0) AddClearedRows(game, c.rows);
    EXPECT_EQ(game.piecePoints, c.points) << "level " << c.level << ", rows " << c.rows;
    CollectPiecePoints(game);
    EXPECT_EQ(game.score, 1000 + c.points);
    EXPECT_EQ(game.lines, 7 + c.rows);
    // Collecting also restarts the per-piece values, so a countdown run down by this piece does
    // not cut the bonus of the next.
    EXPECT_EQ(game.piecePoints, 5);
    EXPECT_EQ(game.dropCountdown, 20);
  }
}

TEST(Scoring, ScoreStopsAtItsLimit) {
  struct Case {
    int32_t before;
    int16_t points;
    int32_t after;
  };
  // 299000 + 1300 would be 300300 and is cut to 300000, while 298695 + 1300 ends 5 below the limit
  // and must stay whole.
  const Case cases[] = {
      {299000, 1000, 300000}, {299000, 1300, 300000}, {300000, 5, 300000}, {298695, 1300, 299995}};
  for (const Case& c : cases) {
    GameState game;
    game.score = c.before;
    game.piecePoints = c.points;
    CollectPiecePoints(game);
    EXPECT_EQ(game.score, c.after) << c.before << " + " << c.points;
  }
}

TEST(Scoring, RowCountStopsAtItsLargestValue) {
  GameState game;
  // Four more rows would make 32769, past the largest signed 16-bit value. The points still get
  // the full factor for four rows, 5 x 20 = 100.
  game.lines = 32765;
  AddClearedRows(game, 4);
  EXPECT_EQ(game.lines, 32767);
  EXPECT_EQ(game.piecePoints, 100);
}

// Whole games set up as replays of a made-up previous game: its starting rows
// with holes where the first piece fits, its first piece, its level.
struct GameCase {
  const char* name;
  int gameType;
  int level;
  // Counted in pairs of rows: 1 fills rows 19 and 20, 2 fills rows 17 to 20.
  int height;
  std::vector<std::pair<int, int>> holes;  // (column, row)
  int firstKind;
  const char* keys;
  int32_t firstPieceScore;
  int lines;
};

TEST(Scoring, FirstPieceOfAWholeGameScoresAsTheRulesSay) {
  // The extended bar has no level bonus: (5 + 10 + 5) x 20 = 400.
  const GameCase cases[] = {
      // (5 + 10 + 15 + 5) x 5: level 3, preview hidden, dropped at once, two rows.
      {"square, two rows", 0, 3, 1, {{6, 19}, {7, 19}, {6, 20}, {7, 20}}, 6, "Space Esc", 175, 2},
      // (5 + 10 + 45 + 5) x 20: level 9, two fall steps before the drop, four rows.
      {"bar, four rows",
       0,
       9,
       2,
       {{6, 17}, {6, 18}, {6, 19}, {6, 20}},
       5,
       "\"x\" Space Esc",
       1300,
       4},
      {"bar, extended",
       1,
       0,
       2,
       {{6, 17}, {6, 18}, {6, 19}, {6, 20}},
       5,
       "\"x\" Space Esc",
       400,
       4},
      // (5 + 10 + 25) x 2: preview shown, one row; the other row keeps a hole.
      {"preview shown, one row",
       0,
       5,
       1,
       {{6, 19}, {7, 19}, {2, 19}, {6, 20}, {7, 20}},
       6,
       "\"n\" Space Esc",
       80,
       1},
  };
  for (const GameCase& c : cases) {
    test::GameRun run(c.gameType);
    Program& program = run.program;
    program.menu.replayGame = true;
    program.levelChoice.lastLevel = static_cast<uint8_t>(c.level);
    program.levelChoice.lastHeight = static_cast<uint8_t>(c.height);
    for (int row = 21 - 2 * c.height; row <= 20; ++row) {
      for (int column = program.layout.leftColumn; column <= program.layout.rightColumn; ++column) {
        program.keepMap.At(column, row) = 1;
      }
    }
    // Must follow the fill above, which would close the holes again.
    for (auto [column, row] : c.holes) program.keepMap.At(column, row) = 0;
    for (int i = 0; i < kSequenceLength; ++i) program.sequence[i] = 2;
    program.sequence[0] = static_cast<uint8_t>(c.firstKind);
    ASSERT_TRUE(run.Keys(c.keys));
    int32_t afterFirst = -1;
    run.Run(
        60000,
        [&] {
          const GameState& game = program.game;
          // Takes the score once, when the second piece is in play, so later pieces cannot alter
          // it. If that moment never comes, -1 remains and matches no expected score.
          if (afterFirst < 0 && program.sequence.sequenceIndex == 3 && game.pieceEnd == 0) {
            afterFirst = game.score;
          }
        },
        true);
    EXPECT_EQ(afterFirst, c.firstPieceScore) << c.name;
    // Read after the whole run, so a row cleared by a later piece would show up here.
    EXPECT_EQ(program.game.lines, c.lines) << c.name;
    EXPECT_EQ(program.game.level, c.level) << c.name;
  }
}

}  // namespace
}  // namespace molvex
