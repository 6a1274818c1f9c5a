/*
 * Runs the main menu on scripted keys and checks which item it returns, which replay flags it sets
 * and what it leaves on the two display pages. Most tests share the fixture's program and run the
 * menu on it several times, with the highlight back on the first item at each start. The replay
 * keys depend on the first entry of the piece sequence, which the fixture marks as no earlier
 * game. The page test uses a new program for each case, since its scripts never leave the menu.
 */
#include "screens/main_menu.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "render/block_images.h"
#include "render/colour_schemes.h"
#include "render/open_display.h"
#include "render/palette.h"
#include "support/test_program.h"

namespace molvex {
namespace {

class MainMenuTest : public ::testing::Test {
 protected:
  MainMenuTest() {
    OpenDisplay(test.program.display);
    SetStartPalette(test.program.gfx);
    test.program.game.schemeIndex = -1;
    ApplyColourScheme(test.program.display, test.program.game.schemeIndex);
    // Without this mark Alt+R and Alt+S would count as choices; a test that needs an earlier game
    // overwrites it.
    test.program.sequence[0] = kNoSequence;
  }

  // Runs the menu on keys; true when it returned.
  bool Choose(const std::string& keys) {
    test.QueueScript(keys);
    return test.RunFor(10000, RunMainMenu);
  }

  TestProgram test;
};

struct MenuCase {
  const char* keys;
  int choice;
};

TEST_F(MainMenuTest, MovesStopAtTheEndsAndKeysChoose) {
  const MenuCase cases[] = {
      {"Enter", 1},
      {"Up Up Enter", 1},
      {"Down Down Down Down Down Down Down Enter", 6},
      {"Down Down Up Enter", 2},
      {"Down Down Up Down Enter", 3},
      {"\"2282\" Enter", 3},
      {"Kp2 Kp2 Kp2 Kp8 Enter", 3},
      {"Down Down Down Esc", 6},
      {"Esc", 6},
      {"\"~\" Down \"~\" Enter", 2},
      {"Left Right Home End PgDn F1 Tab Bksp Space \"x46\" Alt+X Down Enter", 2},
      // A bare 0 makes the next byte a scan code: 0 then 80 is Down.
      {"#0 #80 Enter", 2},
  };
  for (const MenuCase& c : cases) {
    ASSERT_TRUE(Choose(c.keys)) << c.keys;
    EXPECT_EQ(test.program.menu.menuChoice, c.choice) << c.keys;
    EXPECT_FALSE(test.program.menu.replayGame) << c.keys;
    EXPECT_FALSE(test.program.menu.repeatChoice) << c.keys;
  }
}

TEST_F(MainMenuTest, ReplayKeysNeedAnEarlierGame) {
  ASSERT_TRUE(Choose("Alt+R Alt+S Down Enter"));
  EXPECT_EQ(test.program.menu.menuChoice, 2);
  EXPECT_FALSE(test.program.menu.replayGame);
  EXPECT_FALSE(test.program.menu.repeatChoice);

  test.program.sequence[0] = 3;
  struct Case {
    const char* keys;
    int choice;
    bool replay, repeat;
  };
  // Alt+R and Alt+S leave the menu at once, without Enter, and menuChoice stays on the highlighted
  // item: one Down and then Alt+S gives 2.
  const Case cases[] = {
      {"Alt+R", 1, true, false},
      {"Alt+S", 1, false, true},
      {"Down Alt+S", 2, false, true},
      {"Down Down Down Down Down Alt+R", 6, true, false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Choose(c.keys)) << c.keys;
    EXPECT_EQ(test.program.menu.menuChoice, c.choice) << c.keys;
    EXPECT_EQ(test.program.menu.replayGame, c.replay) << c.keys;
    EXPECT_EQ(test.program.menu.repeatChoice, c.repeat) << c.keys;
  }
  // The flags last only until the menu runs again.
  ASSERT_TRUE(Choose("Enter"));
  EXPECT_FALSE(test.program.menu.replayGame);
}

TEST_F(MainMenuTest, EveryByteIsSafe) {
  std::string keys;
  for (int code = 0; code < 256; ++code) {
    // Enter and Esc would end the menu before the remaining codes were typed. Esc comes last
    // instead and gives 6 wherever the highlight has got to.
    if (code == 13 || code == 27) continue;
    keys += '#';
    keys += std::to_string(code);
    keys += " +5 ";
  }
  ASSERT_TRUE(Choose(keys + "+5 Esc"));
  EXPECT_EQ(test.program.menu.menuChoice, 6);
}

// The colours drawn in the band of a menu item's line.
std::set<int> ItemColours(const GraphicsDevice& gfx, int page, int item) {
  // The items are 30 pixels apart and the band is 19 high, so neighbouring bands never overlap:
  // item 3 is centred on y 181 and covers 172 to 190.
  const int y = 121 + 30 * (item - 1);
  std::set<int> colours;
  for (int dy = -9; dy <= 9; ++dy) {
    for (int x = 139; x < 484; ++x) {
      const int colour = gfx.PixelAt(page, x, y + dy);
      if (colour != 0) colours.insert(colour);
    }
  }
  return colours;
}

TEST_F(MainMenuTest, EachPageKeepsTheHighlightItWasLastDrawnWith) {
  struct Case {
    const char* keys;
    int shown, hidden;
  };
  // Each real move shows the new highlight and leaves the one before on the hidden page, so Down
  // Down gives 3 shown and 2 hidden. A move at an end changes neither page: the sixth Down in the
  // last case still leaves 5 hidden, not 6.
  const Case cases[] = {
      {"", 1, 1},
      {"Up", 1, 1},
      {"Down", 2, 1},
      {"Down Down", 3, 2},
      {"Down Down Up", 2, 3},
      {"Down Down Up Down", 3, 2},
      {"Down Down Down Down Down Down", 6, 5},
  };
  for (const Case& c : cases) {
    TestProgram fresh;
    OpenDisplay(fresh.program.display);
    SetStartPalette(fresh.program.gfx);
    fresh.QueueScript(c.keys);
    // No key here chooses an item, so the menu is still running when the time is up and both pages
    // can be read as it left them.
    ASSERT_FALSE(fresh.RunFor(2000, RunMainMenu)) << c.keys;
    const int shown = fresh.gfx.VisualPage();
    for (int item = 1; item <= 6; ++item) {
      const std::set<int> onShown = ItemColours(fresh.gfx, shown, item);
      const std::set<int> onHidden = ItemColours(fresh.gfx, 1 - shown, item);
      // Comparing the whole set also catches remains of the other colour, 5 being the highlight
      // and 4 a plain item.
      EXPECT_EQ(onShown, std::set<int>{item == c.shown ? 5 : 4}) << c.keys << " item " << item;
      EXPECT_EQ(onHidden, std::set<int>{item == c.hidden ? 5 : 4}) << c.keys << " item " << item;
    }
    // The title above the items, in colour 12, on both pages.
    for (int page = 0; page < 2; ++page) {
      bool title = false;
      for (int x = 139; x < 484 && !title; ++x) title = fresh.gfx.PixelAt(page, x, 76) == 12;
      EXPECT_TRUE(title) << c.keys << " page " << page;
    }
  }
}

TEST_F(MainMenuTest, LeavesTheEmptyFrameShown) {
  ASSERT_TRUE(Choose("Down Enter"));
  const int shown = test.gfx.VisualPage();
  // The frame's corner must still be there, so a page cleared entirely does not pass as an empty
  // frame.
  EXPECT_EQ(test.gfx.PixelAt(shown, 138, 47), 14);
  for (int y = 48; y < 306; ++y) {
    for (int x = 139; x < 484; ++x) ASSERT_EQ(test.gfx.PixelAt(shown, x, y), 0) << x << "," << y;
  }
}

}  // namespace
}  // namespace molvex
