/*
 * Feeds pseudo-random key bytes to the game and checks after them that the piece, walls and floor
 * still obey the rules. One test calls the dispatcher, fall step and lock directly, so it can
 * check after each key. The other scripts whole games through GameRun and looks on from a
 * callback. Both use fixed seeds and end by requiring a minimum number of pieces, so a run that
 * stalls early cannot pass.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "play/game_run.h"
#include "play/key_dispatch.h"
#include "play/piece.h"
#include "play/piece_actions.h"
#include "play/piece_in_well.h"
#include "play/play_world.h"
#include "rows/well_walls.h"

namespace molvex {
namespace {

using test::GameRun;
using test::PlayWorld;

// Probes one column left of the well and two right of it for rows -1 to 21, then rows 21 and 22
// beneath.
bool WallsAndFloorIntact(const Program& program) {
  const GameLayout& layout = program.layout;
  for (int row = -1; row <= 21; ++row) {
    for (int column : {layout.leftColumn - 1, layout.rightColumn + 1, layout.rightColumn + 2}) {
      if (!program.well.Occupied(column, row)) return false;
    }
  }
  for (int column = layout.leftColumn - 1; column <= layout.rightColumn + 1; ++column) {
    if (!program.well.Occupied(column, 21) || !program.well.Occupied(column, 22)) return false;
  }
  return true;
}

// Random bytes, with a timed fall step now and then, straight into the
// dispatcher: after every key the piece lies on free cells only.
TEST(BadInput, RandomBytesNeverPutAPieceOnABlockOrAWall) {
  for (int gameType : {0, 1}) {
    PlayWorld world(gameType);
    Program& program = world.program;
    std::mt19937 engine(static_cast<unsigned>(99 + gameType));
    int pieces = 0;
    auto enter = [&] {
      world.Enter(static_cast<int>(engine() % 13), engine() % 2 ? 6 : 5, engine() % 2 ? -1 : 0);
      program.game.pieceEnd = 0;
      program.game.gameOver = false;
      // A stack that blocks the entry is cleared, so each round starts from a piece that fits and
      // the checks below blame the key alone.
      if (!world.PieceFits()) ResetWell(program.well, program.layout);
      ++pieces;
    };
    enter();
    for (int i = 0; i < 60000; ++i) {
      const uint8_t key = static_cast<uint8_t>(engine() % 256);
      DispatchPlayKey(program, key);
      // The key may already have ended the piece, hence the second condition. The random draw
      // comes first, so it is used up either way.
      if (engine() % 8 == 0 && program.game.pieceEnd == 0) FallStep(program);
      // Has to come before LockPiece: once locked, the piece's own cells would count as occupied.
      ASSERT_TRUE(world.PieceFits()) << "after key " << int{key} << " at " << i;
      ASSERT_TRUE(WallsAndFloorIntact(program));
      if (program.game.pieceEnd > 0) {
        LockPiece(program.piece, program.well, program.settings, program.platform,
                  program.piece.pieceColour);
        enter();
      }
    }
    EXPECT_GT(pieces, 100);
  }
}

// Whole games fed floods of random bytes, extended keys split over polls
// and every byte value: the game keeps running, and a piece under control
// never comes to lie on a block it did not enter on.
TEST(BadInput, FloodsOfRandomKeysThroughWholeGames) {
  GameRun run(1);
  run.program.settings.lockDelay = 5;
  run.ChooseLevel(7, 3);
  std::mt19937 engine(5);
  std::string script;
  for (int burst = 0; burst < 600; ++burst) {
    // A burst reads like "+17 #0 #72 ": a number from 0 to 199, then 1 to 40 byte values.
    script += '+';
    script += std::to_string(engine() % 200);
    script += ' ';
    const int length = static_cast<int>(engine() % 40) + 1;
    for (int k = 0; k < length; ++k) {
      script += '#';
      script += std::to_string(engine() % 256);
      script += ' ';
    }
  }
  ASSERT_TRUE(run.Keys(script));
  int16_t sequenceIndex = -1;
  bool enteredFree = false;
  int pieces = 0;
  int overlaps = 0;
  run.Run(60000, [&] {
    Program& program = run.program;
    if (program.screen != Screen::Play || program.game.pieceEnd != 0 || program.game.gameOver) {
      return;
    }
    // A changed sequence index marks a new piece. If it already overlaps blocks on entry, it is
    // left out of the overlap count until the next one.
    if (program.sequence.sequenceIndex != sequenceIndex) {
      sequenceIndex = program.sequence.sequenceIndex;
      enteredFree = true;
      for (int c = 1; c <= 4; ++c) {
        for (int r = 1; r <= 4; ++r) {
          // Box cells count from 1, so cell (3, 2) lies at pieceColumn + 2, pieceRow + 1.
          if (program.piece.currentBox.At(c, r).occupied &&
              program.well.Occupied(program.piece.pieceColumn + c - 1,
                                    program.piece.pieceRow + r - 1)) {
            enteredFree = false;
          }
        }
      }
      ++pieces;
    }
    if (!enteredFree) return;
    for (int c = 1; c <= 4; ++c) {
      for (int r = 1; r <= 4; ++r) {
        overlaps += program.piece.currentBox.At(c, r).occupied &&
                    program.well.Occupied(program.piece.pieceColumn + c - 1,
                                          program.piece.pieceRow + r - 1);
      }
    }
    EXPECT_TRUE(WallsAndFloorIntact(program));
  });
  EXPECT_EQ(overlaps, 0);
  EXPECT_GT(pieces, 50);
}

}  // namespace
}  // namespace molvex
