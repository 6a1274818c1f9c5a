#include "screens/set_controls.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "numbered.h"
#include "platform/keys.h"
#include "screens/main_menu_items.h"
#include "screens/screen_steps.h"
#include "settings/bindable_keys.h"

namespace molvex {
namespace {

std::vector<uint8_t> Bindings(const KeyBindings& bindings) {
  std::vector<uint8_t> codes;
  for (int i = 0; i < KeyBindings::kCount; ++i) codes.push_back(bindings.Slot(i));
  return codes;
}

struct BindCase {
  const char* what;
  const char* keys;      // typed before the final Enter
  std::string expected;  // the seven bindings after leaving
};

TEST(SetControls, TypedKeysBecomeTheBindingsOnLeaving) {
  const BindCase cases[] = {
      {"nothing typed", "", "jlkx ,n"},
      {"every binding, the cursor stays on the last row", R"("abcdefgh")", "abcdefh"},
      {"letters are stored in lower case", R"("A" "b" "Q")", "abqx ,n"},
      {"other characters as typed", R"("[" "}" "1" "/")", "[}1/ ,n"},
      {"Space, Tab and Backspace", "Space Tab Bksp", " \t\bx ,n"},
      {"the same key twice", R"("qq")", "qqkx ,n"},
      {"refused keys leave the cursor where it is",
       R"(Left Right F1 Home Del Alt+Q "~" Esc +100 #127 #128 #200 #255 #1 #10 #31 "z")",
       "zlkx ,n"},
      {"Up on the first row", R"(Up "z")", "zlkx ,n"},
      {"keys typed on Reset to Default do nothing",
       R"(Down Down Down Down Down Down Down Down Down "z" Up "y")", "jlkx ,y"},
      {"Reset to Default, then Enter on the first row", R"("abcdefg" Down Enter)", "jlkx ,n"},
      {"Reset puts the cursor back on the first row", R"("abcdefg" Down Enter "z")", "zlkx ,n"},
      {"arrows move the cursor", R"(Down Down "r" Up "s" Down Down "t")", "jlsx tn"},
  };
  for (const BindCase& c : cases) {
    TestProgram t;
    OpenFromMenu(t, kMenuSetControls);
    t.QueueScript(std::string(c.keys) + " +1000 Enter");
    ASSERT_TRUE(t.RunFor(10000, RunSetControls)) << c.what;
    const std::vector<uint8_t> expected(c.expected.begin(), c.expected.end());
    EXPECT_EQ(Bindings(t.program.keyBindings), expected) << c.what;
    // The first seven lines of the file hold the keys themselves.
    const std::vector<std::string> lines = FileLines(t.SettingsPath());
    ASSERT_EQ(lines.size(), 74u) << c.what;
    for (std::size_t i = 0; i < KeyBindings::kCount; ++i) {
      EXPECT_EQ(lines[i], std::string(1, c.expected[i])) << c.what << ", line " << i + 1;
    }
    EXPECT_EQ(Bindings(LoadAgain(t).keyBindings), expected) << c.what;
  }
}

// The key column as it must look: the labels of these keys in colour 7, the
// one on the cursor row (0 for none) in colour 1, on a clear page.
std::vector<uint8_t> KeyColumnAlone(const std::string& keys, int cursorRow) {
  GraphicsDevice gfx;
  gfx.SetGraphMode();
  gfx.SetTextStyle(TriplexFont, HorizDir, 1);
  gfx.SetUserCharSize(5, 7, 5, 8);
  gfx.SetTextJustify(LeftText, TopText);
  for (int row = 1; row <= 7; ++row) {
    gfx.SetColor(row == cursorRow ? 1 : 7);
    gfx.OutTextXY(415, 43 + 27 * row, KeyLabel(static_cast<uint8_t>(Numbered(keys, row))));
  }
  std::vector<uint8_t> pixels;
  for (int y = 66; y <= 292; ++y) {
    for (int x = 411; x <= 483; ++x) pixels.push_back(gfx.PixelAt(0, x, y));
  }
  return pixels;
}

std::vector<uint8_t> KeyColumnOnPage(const TestProgram& t, int page) {
  std::vector<uint8_t> pixels;
  for (int y = 66; y <= 292; ++y) {
    for (int x = 411; x <= 483; ++x) pixels.push_back(Pixel(t, page, x, y));
  }
  return pixels;
}

// The colours of "Reset to Default".
std::set<int> ResetColours(const TestProgram& t, int page) {
  std::set<int> colours;
  for (int y = 266; y <= 292; ++y) {
    for (int x = 200; x <= 410; ++x) {
      if (int pixel = Pixel(t, page, x, y)) colours.insert(pixel);
    }
  }
  return colours;
}

// Like the main menu, each page keeps the cursor it was last drawn with: the
// shown page has the cursor, the hidden page the one from before the last
// move, and a bound key is drawn on both pages.
TEST(SetControls, TheCursorFollowsTheTwoPageScheme) {
  TestProgram t;
  OpenFromMenu(t, kMenuSetControls);
  struct Move {
    const char* keys;
    std::string labels;  // the seven keys as edited so far
    int shown;           // cursor row on the shown page
    int hidden;          // and on the hidden one
  };
  const Move moves[] = {
      {"", "jlkx ,n", 1, 1},
      {"Down", "jlkx ,n", 2, 1},
      {"Down", "jlkx ,n", 3, 2},
      {"Up", "jlkx ,n", 2, 3},
      {R"("a")", "jakx ,n", 3, 3},
      {"Down Down Down Down Down", "jakx ,n", 8, 7},
      {R"("z")", "jakx ,n", 8, 7},
      {"Up", "jakx ,n", 7, 8},
      {R"("Q")", "jakx ,Q", 7, 7},
      {"Tab", "jakx ,\t", 7, 7},
      {"Up Up", "jakx ,\t", 5, 6},
      {"Bksp", "jakx\b,\t", 6, 6},
      {"Down Down Enter", "jlkx ,n", 1, 1},
  };
  std::vector<ScreenStep> steps;
  for (const Move& move : moves) {
    steps.push_back({move.keys, [&t, move] {
                       for (int page : {ShownPage(t), HiddenPage(t)}) {
                         const int cursor = page == ShownPage(t) ? move.shown : move.hidden;
                         SCOPED_TRACE(page == ShownPage(t) ? "shown page" : "hidden page");
                         EXPECT_EQ(KeyColumnOnPage(t, page),
                                   KeyColumnAlone(move.labels, cursor == 8 ? 0 : cursor));
                         EXPECT_EQ(ResetColours(t, page), std::set<int>{cursor == 8 ? 12 : 7});
                       }
                     }});
  }
  EXPECT_TRUE(RunSteps(t, RunSetControls, steps, "Enter"));
}

TEST(SetControls, KeyStormLeavesOnlyByEnterWithBindableKeys) {
  for (uint32_t seed : {4u, 5u, 6u}) {
    TestProgram t;
    OpenFromMenu(t, kMenuSetControls);
    const uint64_t end = QueueKeyStorm(t, 3000, seed, [](uint8_t b) { return b != kKeyEnter; });
    const uint64_t stormMs = (end - t.platform.NowMicros()) / 1000;
    // Up first: the storm may have left the cursor on Reset to Default.
    t.QueueScript(std::string("+").append(std::to_string(stormMs + 30000)).append(" Up Enter"));
    ASSERT_TRUE(t.RunFor(stormMs + 40000, RunSetControls));
    EXPECT_GT(t.platform.NowMicros(), end) << "left before the final Enter";
    for (uint8_t code : Bindings(t.program.keyBindings)) {
      EXPECT_TRUE(IsBindableKey(code)) << int(code);
      EXPECT_FALSE(code >= 'A' && code <= 'Z') << int(code);
    }
    EXPECT_EQ(Bindings(LoadAgain(t).keyBindings), Bindings(t.program.keyBindings));
  }
}

}  // namespace
}  // namespace molvex
