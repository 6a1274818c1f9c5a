#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/game_run.h"
#include "play/piece.h"
#include "play/piece_in_well.h"

namespace molvex {
namespace {

using test::GameRun;
using test::HundredthsBetween;

struct Step {
  uint64_t micros;
  int16_t row;
  int16_t timerBase;
};

// Every change of the fall timer while a piece is under control, with the
// row the piece is in after it.
std::vector<Step> RecordFallTimer(GameRun& run, uint64_t untilMs) {
  std::vector<Step> steps;
  int16_t lastBase = -1;
  run.Run(untilMs, [&] {
    const GameState& game = run.program.game;
    if (run.program.screen != Screen::Play || game.pieceEnd != 0) return;
    if (game.timerBase == lastBase) return;
    lastBase = game.timerBase;
    steps.push_back({run.platform.NowMicros(), run.program.piece.pieceRow, game.timerBase});
  });
  return steps;
}

// Starting at times across the hundredths, so that steps straddle the wrap
// of the clock at every level: a piece falls a row exactly when more than
// the level's fall delay has passed since the last step.
TEST(PlayLoop, FallStepsComeOneHundredthAfterTheFallDelayAtEveryLevel) {
  for (int level = 0; level <= 8; ++level) {
    for (uint32_t startMs : {HeadlessPlatform::kNoonMs, HeadlessPlatform::kNoonMs + 955}) {
      SCOPED_TRACE(testing::Message() << "level " << level << " start " << startMs);
      GameRun run(0, startMs);
      run.ChooseLevel(level, 0);
      const std::vector<Step> steps = RecordFallTimer(run, 8000);
      const int dropDelay = 60 - 7 * level;
      int checked = 0;
      for (size_t i = 1; i < steps.size(); ++i) {
        if (steps[i].row != steps[i - 1].row + 1) continue;  // a new piece
        EXPECT_EQ(HundredthsBetween(steps[i - 1].timerBase, steps[i].timerBase), dropDelay + 1)
            << "step to row " << steps[i].row;
        ++checked;
      }
      EXPECT_GE(checked, 8000 / (10 * (dropDelay + 1)) / 2);
    }
  }
}

// At level 9 the timer is always expired, so the piece falls as fast as
// the page flips allow: one row per refresh of the screen. (The first step
// after the entry may come sooner: the entry's own flip had no flip before
// it to wait for.)
TEST(PlayLoop, AtLevelNineThePieceFallsOneRowPerRefresh) {
  GameRun run;
  run.ChooseLevel(9, 0);
  std::vector<std::vector<uint64_t>> pieces;  // times of each row of each piece
  int16_t lastRow = 100;
  run.Run(3000, [&] {
    if (run.program.screen != Screen::Play || run.program.game.pieceEnd != 0) return;
    const int16_t row = run.program.piece.pieceRow;
    if (row == lastRow) return;
    if (row < lastRow) pieces.emplace_back();
    pieces.back().push_back(run.platform.NowMicros());
    lastRow = row;
  });
  uint64_t total = 0;
  int steps = 0;
  for (const std::vector<uint64_t>& times : pieces) {
    for (size_t i = 2; i < times.size(); ++i) {
      const uint64_t gap = times[i] - times[i - 1];
      // Sampled once a millisecond: 16.7 ms show as 16 to 18.
      EXPECT_GE(gap, 16000u);
      EXPECT_LE(gap, 18000u);
      total += gap;
      ++steps;
    }
  }
  ASSERT_GT(steps, 50);
  EXPECT_NEAR(static_cast<double>(total) / steps, 1e6 / 60, 200);
}

// The lock delay counts from the last fall step; sideways moves of the
// resting piece do not add to it.
TEST(PlayLoop, LockDelayIsMeasuredFromTheLastFallStep) {
  for (bool moveWhileResting : {false, true}) {
    GameRun run;
    run.program.settings.lockDelay = 40;
    run.ChooseLevel(5, 0);
    int16_t lastBase = -1;
    bool queued = false;
    run.Run(
        8000,
        [&] {
          const GameState& game = run.program.game;
          if (run.program.screen != Screen::Play || game.pieceEnd != 0) return;
          if (!PieceResting(run.program.piece, run.program.well)) return;
          if (lastBase < 0) lastBase = game.timerBase;
          if (moveWhileResting && !queued) {
            queued = true;
            run.Keys("+150 \"j\" +150 \"l\" +80 \"j\"");
          }
        },
        false);
    ASSERT_GE(lastBase, 0);
    // The first lock sound marks the lock of the first piece.
    uint64_t lockMicros = 0;
    for (const ToneEvent& tone : run.platform.ToneLog()) {
      if (tone.hz == 1800) {
        lockMicros = tone.micros;
        break;
      }
    }
    ASSERT_GT(lockMicros, 0u);
    EXPECT_EQ(HundredthsBetween(lastBase, run.HundredthsAt(lockMicros)), 41)
        << (moveWhileResting ? "with moves" : "without moves");
  }
}

// Esc ends the game at once: the piece locks where it is and is scored, no
// rows are cleared and there is no game-over display.
TEST(PlayLoop, EscLocksThePieceScoresItAndSkipsTheGameOverDisplay) {
  GameRun run;
  run.ChooseLevel(3, 0);
  run.Keys("+300 Esc");
  bool sawGameOver = false;
  const int games = run.Run(
      5000, [&] { sawGameOver |= run.program.screen == Screen::GameOver; }, true);
  ASSERT_EQ(games, 1);
  const GameState& game = run.program.game;
  EXPECT_TRUE(game.gameOver);
  EXPECT_EQ(game.pieceEnd, 12);
  EXPECT_FALSE(sawGameOver);
  EXPECT_EQ(game.score, 5 + 5 * 3 + 5) << "base, level and hidden preview";
  int locked = 0;
  for (int column = 2; column <= 11; ++column) {
    for (int row = -1; row <= 20; ++row) locked += run.program.well.Occupied(column, row);
  }
  EXPECT_EQ(locked, run.program.piece.pieceKind >= 7 ? 5 : 4);
}

// A game where every piece is dropped at once ends when a block lands in
// the entry columns of the top row; the game-over display and its key wait
// follow.
TEST(PlayLoop, DroppedPiecesPileUpUntilABlockReachesTheEntryColumns) {
  GameRun run;
  run.ChooseLevel(0, 0);
  std::string script;
  for (int i = 0; i < 200; ++i) script += "+40 Space ";
  ASSERT_TRUE(run.Keys(script));
  bool sawGameOver = false;
  bool entryBlocked = false;
  int32_t scoreAtEnd = -1;
  run.Run(6000, [&] {
    if (sawGameOver || run.program.screen != Screen::GameOver) return;
    sawGameOver = true;
    const Well& well = run.program.well;
    entryBlocked = well.Occupied(6, 1) || well.Occupied(7, 1) || well.Occupied(8, 1);
    scoreAtEnd = run.program.game.score;
  });
  ASSERT_TRUE(sawGameOver);
  EXPECT_TRUE(entryBlocked);
  // Every piece: 5, 10 for dropping it before any fall step, 5 with the
  // preview hidden; the last one too, though it ends the game.
  EXPECT_GT(scoreAtEnd, 0);
  EXPECT_EQ(scoreAtEnd % 20, 0);
}

TEST(PlayLoop, ThePreviewStartsHiddenInEveryGameAndEachPieceEarnsFiveMoreWithoutIt) {
  GameRun run;
  run.ChooseLevel(0, 0);
  // Show the preview, drop a piece, quit on the next one.
  ASSERT_TRUE(run.Keys("+100 \"n\" +100 Space +100 Esc"));
  run.Run(3000, {}, true);
  EXPECT_TRUE(run.program.game.previewShown);
  EXPECT_EQ(run.program.game.score, (5 + 10) + 5) << "a dropped piece, then the quit one";
  // A second game quits its first piece with the preview hidden again.
  ASSERT_TRUE(run.Keys("+300 Esc"));
  run.Run(3000, {}, true);
  EXPECT_FALSE(run.program.game.previewShown);
  EXPECT_EQ(run.program.game.score, 5 + 5);
}

}  // namespace
}  // namespace molvex
