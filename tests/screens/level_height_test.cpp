/*
 * Drives SelectLevelAndHeight with scripted keys and checks the choice it leaves in the program,
 * the numbers it highlights and when it redraws. The keys are queued before the call, because it
 * returns only after Enter or Esc, or at once when a menu flag asks for a shortcut. A choice is
 * kept in levelChoice as well as in the game, and a later shortcut brings the last one back.
 */
#include <gtest/gtest.h>

#include <string>

#include "play/play_world.h"
#include "screens/level_height_screen.h"
#include "support/param_names.h"

namespace molvex {
namespace {

using test::PlayWorld;

// One key script and the state it must end in. Without any moves the screen starts at level 5 and
// height 0, so the expected values count from there. They also hold after Esc, which cancels the
// game but not the choice.
struct ChoiceCase {
  const char* name;
  const char* keys;
  int level;
  int height;
  bool cancelled;
};

class LevelHeightKeys : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(LevelHeightKeys, ChooseLevelAndHeight) {
  const ChoiceCase param = GetParam();
  PlayWorld world;
  Program& program = world.program;
  // Starts as false, so a true value afterwards can only have been set by the call.
  program.game.cancelGame = false;
  std::string error;
  ASSERT_TRUE(world.platform.QueueScript(param.keys, error)) << error;
  SelectLevelAndHeight(program);
  EXPECT_EQ(program.game.level, param.level);
  EXPECT_EQ(program.game.height, param.height);
  EXPECT_EQ(program.game.cancelGame, param.cancelled);
  EXPECT_EQ(program.levelChoice.lastLevel, param.level) << "kept also after Esc";
  EXPECT_EQ(program.levelChoice.lastHeight, param.height);
}

// The +50 before each key gives the screen time to act on it before the next one arrives.
// RightAndLeft, for example, goes from 5 up four and down one to 8; DigitKeys takes the level from
// 5 to 3 with two 4s, and the height to 2 and back to 1 with 8, 8 and 2.
INSTANTIATE_TEST_SUITE_P(
    Keys, LevelHeightKeys,
    ::testing::Values(
        ChoiceCase{"EnterAtOnce", "+50 Enter", 5, 0, false},
        ChoiceCase{"RightAndLeft", "+50 Right +50 Right +50 Right +50 Right +50 Left +50 Enter", 8,
                   0, false},
        ChoiceCase{"UpAndDown", "+50 Up +50 Up +50 Down +50 Up +50 Enter", 5, 2, false},
        ChoiceCase{"DigitsTypedAtOnce", "+50 \"6666666\" +50 Enter", 6, 0,
                   false},  // typed at once: only the first acts
        ChoiceCase{"DigitSixUpToNine",
                   "+50 \"6\" +50 \"6\" +50 \"6\" +50 \"6\" +50 \"6\" +50 Enter", 9, 0, false},
        ChoiceCase{"DigitKeys", "+50 \"4\" +50 \"4\" +50 \"8\" +50 \"8\" +50 \"2\" +50 Enter", 3, 1,
                   false},
        ChoiceCase{"KeypadDigits", "+50 Kp8 +50 Kp4 +50 Enter", 4, 1, false},
        ChoiceCase{"LeftStopsAtZero",
                   "+50 Left +50 Left +50 Left +50 Left +50 Left +50 Left +50 Left +50 Enter", 0, 0,
                   false},
        ChoiceCase{"DownStopsAtZero", "+50 Down +50 Down +50 Enter", 5, 0, false},
        ChoiceCase{"UpStopsAtSix",
                   "+50 Up +50 Up +50 Up +50 Up +50 Up +50 Up +50 Up +50 Up +50 Enter", 5, 6,
                   false},
        ChoiceCase{"EscCancelsAndKeepsTheChoice", "+50 Right +50 Up +50 Esc", 6, 1, true},
        ChoiceCase{"OtherKeysDoNothing", "+50 \"x\" +50 #0 +50 Home +50 Space +50 Enter", 5, 0,
                   false}),
    test::NamedCase{});

// Which colour the number in a box is drawn in: 12 selected, 9 not.
int NumberColour(const GraphicsDevice& gfx, int page, int x1, int y1, int x2, int y2) {
  int selected = 0, plain = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      selected += gfx.PixelAt(page, x, y) == 12;
      plain += gfx.PixelAt(page, x, y) == 9;
    }
  }
  // A box holding both colours, or neither, gives -1, which matches no expected colour, so a
  // number drawn over its old self in part fails too.
  if (selected > 0 && plain == 0) return 12;
  if (plain > 0 && selected == 0) return 9;
  return -1;
}

// After Right four times and Left once, and Up twice, the page left behind
// holds level 8 and height 2 selected, every other number plain.
TEST(LevelHeightScreen, OnlyTheChosenNumbersAreSelected) {
  PlayWorld world;
  Program& program = world.program;
  std::string error;
  ASSERT_TRUE(world.platform.QueueScript(
      "+50 Right +50 Right +50 Right +50 Right +50 Left +50 Up +50 Up +50 Enter", error));
  SelectLevelAndHeight(program);
  // The last flip showed the empty dialog frame; the other page still holds the screen.
  const int page = 1 - program.display.render.visiblePage;
  // The level boxes lie side by side, 32 pixels apart: level 8 spans x 409 to 438.
  for (int level = 0; level <= 9; ++level) {
    EXPECT_EQ(NumberColour(world.gfx, page, 32 * level + 153, 68, 32 * level + 182, 89),
              level == 8 ? 12 : 9)
        << "level " << level;
  }
  // The height boxes are stacked upwards, 25 pixels apart, so a greater height has a smaller y:
  // height 2 spans y 191 to 214.
  for (int height = 0; height <= 6; ++height) {
    EXPECT_EQ(NumberColour(world.gfx, page, 297, 241 - 25 * height, 325, 264 - 25 * height),
              height == 2 ? 12 : 9)
        << "height " << height;
  }
}

TEST(LevelHeightScreen, AMoveAtTheLimitRedrawsNothing) {
  PlayWorld world;
  Program& program = world.program;
  std::string keys;
  // From level 5 and height 0 these keys reach level 0 at 250 ms and height 6 at 550 ms, both well
  // before the first picture is taken.
  for (int i = 0; i < 5; ++i) keys += "+50 Left ";
  for (int i = 0; i < 6; ++i) keys += "+50 Up ";
  // At 1050 and 1100 ms one more of each, past the limits.
  keys += "+500 Left +50 Up +500 Enter";
  std::string error;
  ASSERT_TRUE(world.platform.QueueScript(keys, error));
  std::vector<PlayWorld::Screen> seen;
  world.platform.SetStopAtMicros(1000000);
  // Takes one picture at 1000 ms and one at 1500 ms, on either side of the two extra keys and
  // before Enter at 1600 ms. Each stop sets the next one; UINT64_MAX after the second means no
  // third.
  world.platform.SetStopHandler([&] {
    seen.push_back(world.ScreenNow());
    world.platform.SetStopAtMicros(seen.size() == 1 ? 1500000 : UINT64_MAX);
  });
  SelectLevelAndHeight(program);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_EQ(program.game.level, 0);
  EXPECT_EQ(program.game.height, 6);
}

struct ShortcutCase {
  bool replay;
  bool repeat;
};

// From the menu: a replay keeps the pieces of the game before, the other
// shortcut draws new ones; both take the last level and height and show
// nothing.
TEST(LevelHeightScreen, MenuShortcutsSkipTheScreen) {
  for (ShortcutCase c : {ShortcutCase{true, false}, ShortcutCase{false, true}}) {
    PlayWorld world;
    Program& program = world.program;
    std::string error;
    ASSERT_TRUE(world.platform.QueueScript("+50 Right +50 Up +50 Up +50 Enter", error));
    SelectLevelAndHeight(program);
    const auto entries = program.sequence.entries;
    // Spoils the index, level and height on purpose, so the checks below pass only if the shortcut
    // sets them again: the index to 0, the level to 5 + 1 = 6 and the height to 2.
    program.sequence.sequenceIndex = 321;
    program.game.level = 0;
    program.game.height = 0;
    program.menu.replayGame = c.replay;
    program.menu.repeatChoice = c.repeat;
    world.platform.DelayMs(500);
    program.screen = Screen::Menu;
    const auto before = world.ScreenNow();
    SelectLevelAndHeight(program);
    EXPECT_EQ(world.ScreenNow(), before);
    EXPECT_EQ(program.screen, Screen::Menu);
    EXPECT_EQ(program.game.level, 6);
    EXPECT_EQ(program.game.height, 2);
    EXPECT_EQ(program.sequence.sequenceIndex, 0);
    // Equal entries are required for a replay and forbidden for the other shortcut, which must
    // draw new pieces.
    EXPECT_EQ(program.sequence.entries == entries, c.replay);
  }
}

}  // namespace
}  // namespace molvex
