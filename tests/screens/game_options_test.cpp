#include "screens/game_options.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "numbered.h"
#include "platform/keys.h"
#include "screens/main_menu_items.h"
#include "screens/option_rows.h"
#include "screens/screen_steps.h"
#include "shell/run_program.h"
#include "well.h"

namespace molvex {
namespace {

// The value texts of each row, by value, as the player sees them.
const std::vector<std::vector<std::string>> kExpectedTexts = {
    {"Standard", "Extended"},
    {"Solid", "Segmented"},
    {"Changing", "Levels 0,1", "Levels 2,3", "Levels 4,5", "Levels 6,7", "Levels 8,9"},
    {"Open", "Closed"},
    {"None", "Lines", "Circles", "Moire"},
    {},  // Piece Lock Delay: the number 0..50
    {"Off", "On"},
};

std::string ExpectedText(int row, int value) {
  const std::vector<std::string>& texts = Numbered(kExpectedTexts, row);
  return texts.empty() ? std::to_string(value) : Numbered(texts, value + 1);
}

// A new file's values, row by row.
constexpr int kDefaultValues[] = {0, 0, 0, 0, 3, 40, 1};

int ValueCount(int row) {
  return row == 6 ? 51 : static_cast<int>(Numbered(kExpectedTexts, row).size());
}

std::string Repeat(const std::string& key, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i) keys += key + " ";
  return keys;
}

TEST(GameOptions, EveryOptionStepsThroughItsValuesBothWays) {
  for (int row = 1; row <= 7; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    TestProgram t;
    OpenFromMenu(t, kMenuGameOptions);
    const int count = ValueCount(row);
    const int start = kDefaultValues[row - 1];
    std::vector<ScreenStep> steps;
    if (row > 1) steps.push_back({Repeat("Down", row - 1), nullptr});
    // Right through every value and back to the first, then Left the same way.
    for (int direction : {+1, -1}) {
      for (int k = 1; k <= count; ++k) {
        const int value = ((start + direction * k) % count + count) % count;
        steps.push_back({direction > 0 ? "Right" : "Left", [&t, row, value] {
                           const OptionTexts texts = FormatOptionValues(t.program.settings);
                           EXPECT_EQ(Numbered(texts, row), ExpectedText(row, value));
                         }});
      }
    }
    ASSERT_TRUE(RunSteps(t, RunGameOptions, steps, "Enter", 400));
    const Settings defaults;
    EXPECT_EQ(FormatOptionValues(LoadAgain(t).settings), FormatOptionValues(defaults));
  }
}

TEST(GameOptions, KeypadDigitsSteerLikeTheArrows) {
  TestProgram t;
  OpenFromMenu(t, kMenuGameOptions);
  // Down twice to Piece Colors, up once to Piece Type, two steps right, one left.
  t.QueueScript(R"("2" +400 Kp2 +400 "8" +400 Kp6 +400 "6" +400 Kp4 +400 Enter)");
  ASSERT_TRUE(t.RunFor(10000, RunGameOptions));
  EXPECT_EQ(t.program.settings.pieceType, 1);
  EXPECT_EQ(t.program.settings.pieceColours, 0);
}

TEST(GameOptions, HighlightStopsAtTheEndsAndOtherKeysAreIgnored) {
  TestProgram t;
  OpenFromMenu(t, kMenuGameOptions);
  const Settings before = t.program.settings;
  std::vector<ScreenStep> steps;
  for (const char* key : {"Esc", "Up", "\"8\"", "F1", "Home", "Alt+X", "#126", R"("x")", "Tab",
                          "Bksp", "Kp5", "Space", "#255"}) {
    steps.push_back(
        {key,
         [&] { EXPECT_EQ(FormatOptionValues(t.program.settings), FormatOptionValues(before)); }});
  }
  // Up on the first row stays there: Right changes Game Type.
  steps.push_back({"Right", [&] { EXPECT_EQ(t.program.settings.gameType, 1); }});
  // Eight steps down end on Sound, the last row.
  steps.push_back({Repeat("Down", 8), nullptr});
  steps.push_back({"Left", [&] {
                     EXPECT_EQ(t.program.settings.soundOn, 0);
                     EXPECT_EQ(t.program.settings.lockDelay, 40);
                   }});
  EXPECT_TRUE(RunSteps(t, RunGameOptions, steps, "Enter", 3000));
}

TEST(GameOptions, LeavingDerivesTheGameTypeValuesAndSavesEvenUnchanged) {
  {
    TestProgram t;
    OpenFromMenu(t, kMenuGameOptions);
    std::remove(t.SettingsPath().c_str());
    t.QueueScript("Enter");
    ASSERT_TRUE(t.RunFor(1000, RunGameOptions));
    const std::vector<std::string> lines = FileLines(t.SettingsPath());
    ASSERT_EQ(lines.size(), 74u);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 7, lines.begin() + 14),
              (std::vector<std::string>{"0", "0", "0", "0", "3", "40", "1"}));
  }
  {
    TestProgram t;
    OpenFromMenu(t, kMenuGameOptions);
    std::vector<ScreenStep> steps = {
        {"Right",
         [&] {
           // Only leaving the screen brings the derived values up to date.
           EXPECT_EQ(t.program.settings.gameType, 1);
           EXPECT_FALSE(t.program.layout.extendedGame);
         }},
        {"Down Right", nullptr},
        {"Down Down Down Left Down Left", nullptr},
    };
    ASSERT_TRUE(RunSteps(t, RunGameOptions, steps, "Enter"));
    const GameLayout& layout = t.program.layout;
    EXPECT_TRUE(layout.extendedGame);
    EXPECT_FALSE(layout.solidPieces);
    EXPECT_EQ(layout.leftColumn, 0);
    EXPECT_EQ(layout.rightColumn, 13);
    const std::vector<std::string> lines = FileLines(t.SettingsPath());
    ASSERT_EQ(lines.size(), 74u);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 7, lines.begin() + 14),
              (std::vector<std::string>{"1", "1", "0", "0", "2", "39", "1"}));
    const SettingsFileContents loaded = LoadAgain(t);
    EXPECT_EQ(loaded.settings.gameType, 1);
    EXPECT_EQ(loaded.settings.pieceType, 1);
  }
}

TEST(GameOptions, ChangingGameTypeForgetsTheLastPieceSequence) {
  struct Case {
    const char* keys;
    bool forgotten;
  };
  const Case cases[] = {
      {"Right Right", true},  // to Extended and back to Standard
      {"Left", true},
      {"Down Right Left", false},  // Piece Type only
      {"Up", false},
  };
  for (const Case& c : cases) {
    TestProgram t;
    OpenFromMenu(t, kMenuGameOptions);
    t.program.sequence[0] = 3;
    t.QueueScript(std::string(c.keys) + " +2000 Enter");
    ASSERT_TRUE(t.RunFor(5000, RunGameOptions));
    EXPECT_EQ(t.program.sequence.Drawn(), !c.forgotten) << c.keys;
  }
}

// The whole program: Extended chosen on the Game Options screen gives the
// next game a 14-column well and puts its score in the Extended table, which
// a second run of the program loads back and shows.
TEST(GameOptions, ExtendedGivesTheNextGameAWideWellAndTheExtendedTable) {
  TestProgram t;
  int wellChecks = 0;
  t.platform.SetRefreshHandler([&](uint64_t) {
    const Well& well = t.program.well;
    // Once the game has set up its well (it has a floor), it is 14 wide.
    if (t.program.screen != Screen::Play || !well.Occupied(5, 21)) return;
    EXPECT_TRUE(well.Occupied(-1, 10) && well.Occupied(14, 10)) << "walls at -1 and 14";
    EXPECT_FALSE(well.Occupied(0, 20) || well.Occupied(13, 20)) << "play columns 0..13";
    ++wellChecks;
  });
  // Title; Game Options: Extended; Start Game, the Level screen's choice;
  // Esc at the first piece; a name; the table; Exit.
  t.QueueScript(
      R"(+1000 Enter +1000 Down +300 Enter +1000 Right +500 Enter +1000 Enter +1000 Enter
         +2000 Esc +3000 "ext" +500 Enter +1000 Space +1000 Esc)");
  int status = -1;
  ASSERT_TRUE(t.RunFor(30000, [&](Program& p) { status = RunProgram(p); }));
  t.platform.SetRefreshHandler(nullptr);
  EXPECT_EQ(status, 0);
  EXPECT_GT(wellChecks, 0) << "never saw the game";
  const HighScoreTable& table = t.program.highScores;
  EXPECT_EQ(table.Row(11).name, "ext");
  EXPECT_GT(table.Row(11).score, 0);
  EXPECT_EQ(table.Row(1), HighScoreEntry{}) << "the Standard table is untouched";

  // Run again on the same file, once the first program has let go of it:
  // High Scores shows the Extended table.
  t.program.settingsFile.store->Close();
  TestProgram again;
  again.program.settingsFile.path = t.SettingsPath();
  bool shownExtended = false;
  again.platform.SetRefreshHandler([&](uint64_t) {
    if (again.program.screen != Screen::TopTen) return;
    shownExtended =
        again.program.layout.extendedGame && again.program.highScores.Row(11).name == "ext";
  });
  again.QueueScript("+1000 Enter +1000 Down Down Down +300 Enter +1000 Space +1000 Esc");
  ASSERT_TRUE(again.RunFor(30000, [&](Program& p) { status = RunProgram(p); }));
  again.platform.SetRefreshHandler(nullptr);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(shownExtended);
}

// The plain screen for these settings: what the hidden page must hold.
std::vector<uint8_t> PlainScreen(const Settings& settings) {
  static std::map<std::vector<std::string>, std::vector<uint8_t>> cache;
  const OptionTexts texts = FormatOptionValues(settings);
  const std::vector<std::string> key(texts.begin(), texts.end());
  auto found = cache.find(key);
  if (found != cache.end()) return found->second;
  TestProgram reference;
  OpenFromMenu(reference, kMenuGameOptions);
  reference.program.settings = settings;
  EXPECT_FALSE(reference.RunFor(100, RunGameOptions));
  return cache[key] = DialogArea(reference, HiddenPage(reference));
}

// The hidden page is the plain screen; the shown page is the same with the
// bar XORed over the row: fill colour 13 inside, outline colour 12 without
// corner pixels, and nothing left behind by earlier bars.
void ExpectBarOnShownPageOnly(const TestProgram& t, int row) {
  EXPECT_EQ(DialogArea(t, HiddenPage(t)), PlainScreen(t.program.settings))
      << "the hidden page is not the plain screen";
  const int top = 98 + 25 * (row - 1);
  const int bottom = top + 25;
  int wrong = 0;
  for (int y = 47; y <= 306; ++y) {
    for (int x = 138; x <= 484; ++x) {
      const bool insideRows = y > top && y < bottom;
      const bool edgeRows = y == top || y == bottom;
      const bool insideColumns = x >= 148 && x <= 474;
      const bool sideColumns = x == 147 || x == 475;
      int expected = Pixel(t, HiddenPage(t), x, y);
      if (insideRows && insideColumns) expected ^= 13;
      if ((edgeRows && insideColumns) || (insideRows && sideColumns)) expected ^= 12;
      wrong += Pixel(t, ShownPage(t), x, y) != expected;
    }
  }
  EXPECT_EQ(wrong, 0)
      << "pixels of the shown page that are not the plain screen with the bar on row " << row;
}

TEST(GameOptions, TheBarIsOnTheShownPageOnlyAfterEverySlideAndChange) {
  TestProgram t;
  OpenFromMenu(t, kMenuGameOptions);
  struct Move {
    const char* keys;
    int row;
  };
  const Move moves[] = {
      {"", 1},      {"Right", 1},      {"Down", 2},   {"Right", 2},
      {"Down", 3},  {"Left", 3},       {"Left", 3},   {"Down", 4},
      {"Down", 5},  {"Right", 5},      {"Down", 6},   {"Left", 6},
      {"Down", 7},  {"Down", 7},       {"Right", 7},  {"Up", 6},
      {"Right", 6}, {"Up", 5},         {"Up", 4},     {"Left", 4},
      {"Up", 3},    {"Up", 2},         {"Up", 1},     {"Up", 1},
      {"Left", 1},  {R"("2" Kp2)", 3}, {R"("8")", 2}, {R"("6" "4" Kp6)", 2},
  };
  std::vector<ScreenStep> steps;
  for (const Move& move : moves) {
    steps.push_back({move.keys, [&t, row = move.row] { ExpectBarOnShownPageOnly(t, row); }});
  }
  EXPECT_TRUE(RunSteps(t, RunGameOptions, steps, "Enter"));
}

TEST(GameOptions, KeyStormLeavesOnlyByEnterWithAFileThatLoads) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    TestProgram t;
    OpenFromMenu(t, kMenuGameOptions);
    const uint64_t end = QueueKeyStorm(t, 3000, seed, [](uint8_t b) { return b != kKeyEnter; });
    const uint64_t stormMs = (end - t.platform.NowMicros()) / 1000;
    t.QueueScript(std::string("+").append(std::to_string(stormMs + 30000)).append(" Enter"));
    ASSERT_TRUE(t.RunFor(stormMs + 40000, RunGameOptions));
    EXPECT_GT(t.platform.NowMicros(), end) << "left before the Enter";
    const Settings loaded = LoadAgain(t).settings;
    for (int row = 1; row <= 7; ++row) {
      const OptionTexts texts = FormatOptionValues(loaded);
      bool known = false;
      for (int value = 0; value < ValueCount(row); ++value) {
        known = known || Numbered(texts, row) == ExpectedText(row, value);
      }
      EXPECT_TRUE(known) << "row " << row << " holds " << Numbered(texts, row);
    }
    EXPECT_EQ(FormatOptionValues(loaded), FormatOptionValues(t.program.settings));
  }
}

}  // namespace
}  // namespace molvex
