/*
 * Runs PrepareWell in a PlayWorld and compares the keep map with the well, both display pages, the
 * tone log and the clock. The keep map holds 1 for a kept block and 0 for a hole, and the well
 * must agree with it. A new game draws holes and colours at random, while a replay reads the holes
 * from the map already there, so the replay test prepares a new game first.
 */
#include "rows/starting_rows.h"

#include <gtest/gtest.h>

#include <vector>

#include "play/play_world.h"

namespace molvex {
namespace {

using test::PlayWorld;

// Reads the keep map, not the well. Height 4 covers rows 13 to 20; height 0 would start at row 21,
// so the loop does not run and the count is 0.
int Holes(Program& program, int height) {
  int holes = 0;
  for (int row = 21 - 2 * height; row <= 20; ++row) {
    for (int column = program.layout.leftColumn; column <= program.layout.rightColumn; ++column) {
      holes += program.keepMap.At(column, row) == 0;
    }
  }
  return holes;
}

// Every height in both wells: the bottom rows are filled apart from the
// holes, drawn as separate squares on both pages, and each hole opens with
// its own falling tone.
TEST(PrepareWell, FillsTheBottomRowsAndKnocksOutTheHolesWithATone) {
  for (int gameType : {0, 1}) {
    for (int height = 0; height <= 6; ++height) {
      SCOPED_TRACE(testing::Message() << "game type " << gameType << " height " << height);
      // A new world for each case keeps tones and drawing from one height out of the next.
      PlayWorld world(gameType);
      Program& program = world.program;
      program.settings.pieceType = 0;  // solid pieces; the rows still show squares
      program.game.height = static_cast<int16_t>(height);
      world.Fill(program.layout.leftColumn + 1, 3);
      const auto before = world.ScreenNow();
      const uint64_t startMicros = world.platform.NowMicros();
      PrepareWell(program);
      // Height 6 gives row 9. Height 0 gives 21, below the last row checked, so the whole well
      // must then be empty.
      const int top = 21 - 2 * height;
      for (int column = program.layout.leftColumn; column <= program.layout.rightColumn; ++column) {
        for (int row = -1; row <= 20; ++row) {
          const Cell& cell = program.well.At(column, row);
          if (row < top) {
            ASSERT_FALSE(cell.occupied) << column << "," << row;
            continue;
          }
          const bool kept = program.keepMap.At(column, row) == 1;
          ASSERT_EQ(cell.occupied != 0, kept);
          // Checked for holes too: a knocked-out cell is no longer occupied but still has its
          // colour from 1 to 6.
          ASSERT_GE(cell.colour, 1);
          ASSERT_LE(cell.colour, 6);
          ASSERT_EQ(cell.connectionKind, 0);
          for (int page : {0, 1}) {
            const std::vector<uint8_t> shown = test::CellPixels(world.gfx, page, column, row);
            // A hole must show the background tile belonging to its own position, so the block
            // drawn there first leaves no trace.
            const Image& expected = kept ? program.display.images.blockImages[cell.colour][0][0]
                                         : program.display.backgroundTiles.At(column, row);
            ASSERT_EQ(shown, expected.pixels)
                << "page " << page << " cell " << column << "," << row;
          }
        }
      }
      const int holes = height == 0 ? 0 : Holes(program, height);
      std::vector<uint16_t> expectedTones;
      for (int hole = 0; hole < holes; ++hole) {
        // One hole logs 16 entries: 99 Hz down to 85 Hz, then 0 to end the tone. Three holes
        // therefore give 48.
        for (int i = 1; i <= 15; ++i) expectedTones.push_back(static_cast<uint16_t>(100 - i));
        expectedTones.push_back(0);
      }
      std::vector<uint16_t> tones;
      for (const ToneEvent& tone : world.platform.ToneLog()) tones.push_back(tone.hz);
      EXPECT_EQ(tones, expectedTones);
      // A lower bound of 1000 microseconds for each of the 15 tones, so four holes take at least
      // 60000.
      EXPECT_GE(world.platform.NowMicros() - startMicros, 15000u * static_cast<uint64_t>(holes));
      if (height == 0) {
        EXPECT_EQ(world.ScreenNow(), before) << "nothing drawn";
      }
    }
  }
}

TEST(PrepareWell, WithTheSoundOffTheHolesTakeAsLongButAreSilent) {
  uint64_t took[2];
  for (int soundOn : {1, 0}) {
    PlayWorld world;
    world.program.settings.soundOn = static_cast<int8_t>(soundOn);
    world.program.game.height = 4;
    const uint64_t start = world.platform.NowMicros();
    PrepareWell(world.program);
    // Indexed by the setting itself, so took[1] is the run with sound.
    took[soundOn] = world.platform.NowMicros() - start;
    int sounding = 0;
    // Entries of 0 Hz are silence and do not count.
    for (const ToneEvent& tone : world.platform.ToneLog()) sounding += tone.hz != 0;
    EXPECT_EQ(sounding > 0, soundOn == 1);
  }
  // The time grows with the number of holes, so this relies on both new worlds drawing equally
  // many.
  EXPECT_EQ(took[0], took[1]);
}

// Over many wells: the first column is a hole half the time; after a hole
// a cell is one a third of the time, after a kept block two thirds.
TEST(PrepareWell, HoleOdds) {
  // One world serves all the games, so its random generator runs on and the wells differ.
  PlayWorld world;
  Program& program = world.program;
  program.settings.soundOn = 0;
  program.game.height = 6;
  int firstHoles = 0, firsts = 0;
  int afterHole = 0, holeAfterHole = 0, afterKept = 0, holeAfterKept = 0;
  for (int game = 0; game < 150; ++game) {
    PrepareWell(program);
    // Height 6 fills rows 9 to 20, which gives 150 x 12 = 1800 first cells and 16200 others.
    for (int row = 9; row <= 20; ++row) {
      ++firsts;
      firstHoles += program.keepMap.At(2, row) == 0;
      // Column 2 has no left neighbour to depend on, so it is counted apart and the pairs start at
      // column 3.
      for (int column = 3; column <= 11; ++column) {
        const bool hole = program.keepMap.At(column, row) == 0;
        if (program.keepMap.At(column - 1, row) == 0) {
          ++afterHole;
          holeAfterHole += hole;
        } else {
          ++afterKept;
          holeAfterKept += hole;
        }
      }
    }
  }
  EXPECT_NEAR(firstHoles / static_cast<double>(firsts), 0.5, 0.05);
  // With these odds about half the cells are holes, so each of the two groups has some 8100
  // samples. The expected spread is then near 0.005, well inside the 0.03 allowed.
  EXPECT_NEAR(holeAfterHole / static_cast<double>(afterHole), 1.0 / 3, 0.03);
  EXPECT_NEAR(holeAfterKept / static_cast<double>(afterKept), 2.0 / 3, 0.03);
}

// A replay keeps the holes of the game before and draws only new colours:
// exactly one random number per pre-filled cell.
TEST(PrepareWell, AReplayKeepsTheHolesAndDrawsOnlyColours) {
  PlayWorld world;
  Program& program = world.program;
  program.game.height = 5;
  PrepareWell(program);
  // A copy, so that it still holds the first game's holes after the second call.
  const KeepMap holes = program.keepMap;
  std::vector<uint8_t> colours;
  for (int row = 20; row >= 11; --row) {
    for (int column = 2; column <= 11; ++column)
      colours.push_back(program.well.At(column, row).colour);
  }
  program.menu.replayGame = true;
  // Copied after the first game and before the replay, so the model gives the same numbers the
  // replay is about to draw.
  Random model = program.random;
  PrepareWell(program);
  EXPECT_EQ(program.keepMap.keep, holes.keep);
  std::vector<uint8_t> replayed;
  for (int row = 20; row >= 11; --row) {
    for (int column = 2; column <= 11; ++column) {
      EXPECT_EQ(program.well.At(column, row).occupied, program.keepMap.At(column, row));
      replayed.push_back(program.well.At(column, row).colour);
      // Below(6) gives 0 to 5, hence the 1. The model must be asked once for every cell, holes
      // included, and in the order PrepareWell fills them, or all later colours would be compared
      // with the wrong number.
      EXPECT_EQ(replayed.back(), model.Below(6) + 1) << "colours only, bottom row first";
    }
  }
  EXPECT_NE(replayed, colours);
  // One draw more or less in the replay would leave the two generators out of step, and with so
  // wide a range they would hardly agree by chance.
  EXPECT_EQ(program.random.Below(1 << 30), model.Below(1 << 30)) << "no draws for holes";
}

}  // namespace
}  // namespace molvex
