#include "play/level_progression.h"

#include <gtest/gtest.h>

#include <vector>

#include "play/play_world.h"
#include "render/colour_schemes.h"
#include "render/palette.h"

namespace molvex {
namespace {

using test::PlayWorld;

struct Landing {
  int lines;   // lines after the landing
  int level;   // level expected after it
  int scheme;  // schemeIndex expected after it
};

struct ProgressionCase {
  const char* name;
  int startLevel;
  std::vector<Landing> landings;
};

// Runs the landings one after another, as the play loop would after each
// piece, and checks the level, the fall delay and the scheme after each.
void Check(const ProgressionCase& c) {
  SCOPED_TRACE(c.name);
  PlayWorld world;
  Program& program = world.program;
  program.settings.soundOn = 0;
  GameState& game = program.game;
  game.level = static_cast<int16_t>(c.startLevel);
  game.dropDelay = static_cast<int16_t>(60 - 7 * c.startLevel);
  for (const Landing& landing : c.landings) {
    game.lines = static_cast<int16_t>(landing.lines);
    AdvanceLevel(program);
    EXPECT_EQ(game.level, landing.level) << "at " << landing.lines << " lines";
    EXPECT_EQ(game.dropDelay, 60 - 7 * landing.level);
    EXPECT_EQ(game.schemeIndex, landing.scheme) << "at " << landing.lines << " lines";
  }
}

// A game started at level 5 rises only at 60 lines, at most one level per
// landing and never past 9; the scheme follows the lines, not the level.
TEST(AdvanceLevel, LevelsAndSchemesFollowTheLines) {
  Check({"level 5, a row at a time",
         5,
         {{9, 5, 0},
          {10, 5, 0},
          {19, 5, 0},
          {20, 5, 1},
          {39, 5, 1},
          {40, 5, 2},
          {59, 5, 2},
          {60, 6, 3},
          {69, 6, 3},
          {70, 7, 3},
          {80, 8, 4},
          {90, 9, 4},
          {99, 9, 4},
          {100, 9, 0},
          {110, 9, 1},
          {120, 9, 2},
          {130, 9, 3},
          {140, 9, 4},
          {150, 9, 0}}});
  Check({"level 0, four rows at a time",
         0,
         {{4, 0, 0},
          {8, 0, 0},
          {12, 1, 0},
          {16, 1, 0},
          {20, 2, 1},
          {24, 2, 1},
          {28, 2, 1},
          {32, 3, 1}}});
  // Past two tens in one landing: the tens, the scheme and the level each
  // step once, and catch up on the landings after.
  Check({"jumps", 0, {{25, 1, 1}, {25, 2, 1}, {25, 2, 1}, {41, 3, 2}}});
}

TEST(AdvanceLevel, TheLevelUpTunePlaysOnlyWithTheSoundOn) {
  for (int soundOn : {1, 0}) {
    PlayWorld world;
    Program& program = world.program;
    program.settings.soundOn = static_cast<int8_t>(soundOn);
    program.game.lines = 10;
    const uint64_t start = world.platform.NowMicros();
    AdvanceLevel(program);
    EXPECT_EQ(program.game.level, 1);
    std::vector<uint16_t> expected;
    if (soundOn == 1) {
      for (int k = 1; k <= 20; ++k) {
        expected.push_back(static_cast<uint16_t>(700 + 4 * k));
        expected.push_back(static_cast<uint16_t>(100 + 10 * k));
        expected.push_back(0);
      }
    }
    std::vector<uint16_t> tones;
    for (const ToneEvent& tone : world.platform.ToneLog()) tones.push_back(tone.hz);
    EXPECT_EQ(tones, expected);
    if (soundOn == 1) {
      EXPECT_GE(world.platform.NowMicros() - start, 720000u);
    }
  }
}

// With "Changing" colours the pieces take the new scheme's colours at once;
// with a fixed scheme they keep theirs.
TEST(AdvanceLevel, AChangingSchemeRecoloursThePiecesAFixedOneDoesNot) {
  for (int pieceColours : {0, 3}) {
    PlayWorld world;
    Program& program = world.program;
    program.settings.soundOn = 0;
    program.settings.pieceColours = static_cast<int8_t>(pieceColours);
    ApplyColourScheme(program.display, GameScheme(pieceColours, program.game.schemeIndex));
    const Rgb before = world.gfx.PaletteColour(1);
    program.game.lines = 20;
    AdvanceLevel(program);
    program.game.lines = 30;
    AdvanceLevel(program);
    EXPECT_EQ(program.game.schemeIndex, 1);
    const Rgb after = world.gfx.PaletteColour(1);
    if (pieceColours == 0) {
      EXPECT_EQ(after, (Rgb{45, 20, 55})) << "scheme 1, colour 1";
    } else {
      EXPECT_EQ(after, before);
      EXPECT_EQ(after, (Rgb{40, 25, 55})) << "scheme 2 throughout";
    }
  }
}

}  // namespace
}  // namespace molvex
