#include "screens/new_high_score.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/screen_steps.h"
#include "settings/high_score_rules.h"

namespace molvex {
namespace {

// Ends a game with this result on the Standard or Extended table. With a
// name, types it and leaves the table; without one, no key is typed, so the
// game must end without asking.
bool EndGame(TestProgram& t, bool extended, int32_t score, int16_t lines, const char* name) {
  t.program.settings.gameType = extended ? 1 : 0;
  t.program.layout.Follow(t.program.settings);
  t.program.game.score = score;
  t.program.game.lines = lines;
  t.program.screen = Screen::Play;
  if (name) t.QueueScript(std::string("+500 \"").append(name).append("\" +500 Enter +500 Space"));
  return t.RunFor(60000, InsertHighScore);
}

std::vector<std::string> Names(const HighScoreTable& table, bool extended) {
  std::vector<std::string> names;
  for (int row = FirstTableRow(extended); row < FirstTableRow(extended) + 10; ++row) {
    names.push_back(table.Row(row).name);
  }
  return names;
}

TEST(InsertHighScore, GamesFillBothTablesInOrder) {
  TestProgram t;
  StartUp(t);
  const std::string dots(kEmptyNameMark);
  struct Game {
    bool extended;
    int32_t score;
    const char* name;
    bool asked;
    std::vector<std::string> standard;  // names after the game, ranks 1..
    std::vector<std::string> extendedNames;
  };
  const Game games[] = {
      {false, 500, "ann", true, {"ann"}, {}},
      {false, 700, "bob", true, {"bob", "ann"}, {}},
      {false, 500, "cat", true, {"bob", "ann", "cat"}, {}},
      {true, 300, "eve", true, {"bob", "ann", "cat"}, {"eve"}},
      {false, 0, "zero", false, {"bob", "ann", "cat"}, {"eve"}},
      {false, 400, "d1", true, {"bob", "ann", "cat", "d1"}, {"eve"}},
      {false, 300, "d2", true, {"bob", "ann", "cat", "d1", "d2"}, {"eve"}},
      {false, 200, "d3", true, {"bob", "ann", "cat", "d1", "d2", "d3"}, {"eve"}},
      {false, 100, "d4", true, {"bob", "ann", "cat", "d1", "d2", "d3", "d4"}, {"eve"}},
      {false, 90, "d5", true, {"bob", "ann", "cat", "d1", "d2", "d3", "d4", "d5"}, {"eve"}},
      {false, 80, "d6", true, {"bob", "ann", "cat", "d1", "d2", "d3", "d4", "d5", "d6"}, {"eve"}},
      {false,
       70,
       "d7",
       true,
       {"bob", "ann", "cat", "d1", "d2", "d3", "d4", "d5", "d6", "d7"},
       {"eve"}},
      {false,
       70,
       "tie",
       false,
       {"bob", "ann", "cat", "d1", "d2", "d3", "d4", "d5", "d6", "d7"},
       {"eve"}},
      {false,
       600,
       "new",
       true,
       {"bob", "new", "ann", "cat", "d1", "d2", "d3", "d4", "d5", "d6"},
       {"eve"}},
      {true,
       300,
       "fay",
       true,
       {"bob", "new", "ann", "cat", "d1", "d2", "d3", "d4", "d5", "d6"},
       {"eve", "fay"}},
  };
  for (const Game& game : games) {
    SCOPED_TRACE(game.name);
    const std::string before = FileBytes(t.SettingsPath());
    ASSERT_TRUE(EndGame(t, game.extended, game.score, static_cast<int16_t>(game.score / 10),
                        game.asked ? game.name : nullptr));
    EXPECT_EQ(t.program.screen, game.asked ? Screen::TopTen : Screen::Play);
    if (!game.asked) {
      EXPECT_EQ(FileBytes(t.SettingsPath()), before) << "saved without a name";
    }
    // The file holds every row as it was saved, before the table was shown:
    // a row the table has just dotted may still be empty there.
    const SettingsFileContents saved = LoadAgain(t);
    for (int row = 1; row <= 20; ++row) {
      const HighScoreEntry& inFile = saved.highScores.Row(row);
      const HighScoreEntry& inMemory = t.program.highScores.Row(row);
      EXPECT_TRUE(inFile.name == inMemory.name || (inFile.name.empty() && inMemory.name == dots))
          << "row " << row << ": " << inFile.name << " / " << inMemory.name;
      EXPECT_EQ(inFile.score, inMemory.score) << "row " << row;
      EXPECT_EQ(inFile.lines, inMemory.lines) << "row " << row;
    }
    // Rows shown on the Top Ten screen have their empty names turned into dots.
    for (bool extended : {false, true}) {
      std::vector<std::string> expected = extended ? game.extendedNames : game.standard;
      const bool shown = extended ? !game.extendedNames.empty() : true;
      expected.resize(10, shown ? dots : "");
      EXPECT_EQ(Names(t.program.highScores, extended), expected);
    }
  }
  EXPECT_EQ(t.program.highScores.Row(2).score, 600);
  EXPECT_EQ(t.program.highScores.Row(2).lines, 60);

  // The file holds the tables as they were at the last save: the dots of
  // rows shown before that save, and the scores and lines of every row.
  const std::vector<std::string> lines = FileLines(t.SettingsPath());
  ASSERT_EQ(lines.size(), 74u);
  const std::vector<std::string> rank1 = {lines[14], lines[15], lines[16]};
  EXPECT_EQ(rank1, (std::vector<std::string>{"bob", "700", "70"}));
  const std::vector<std::string> rank10 = {lines[41], lines[42], lines[43]};
  EXPECT_EQ(rank10, (std::vector<std::string>{"d6", "80", "8"}));
  const std::vector<std::string> extended2 = {lines[47], lines[48], lines[49]};
  EXPECT_EQ(extended2, (std::vector<std::string>{"fay", "300", "30"}));
  const std::vector<std::string> extended3 = {lines[50], lines[51], lines[52]};
  EXPECT_EQ(extended3, (std::vector<std::string>{dots, "0", "0"}));
  const SettingsFileContents loaded = LoadAgain(t);
  EXPECT_EQ(Names(loaded.highScores, false), Names(t.program.highScores, false));
  EXPECT_EQ(Names(loaded.highScores, true), Names(t.program.highScores, true));
}

TEST(InsertHighScore, ScoreThatDoesNotEnterLeavesTheEmptyFrameOnBothPages) {
  TestProgram t;
  StartUp(t);
  // Something on both pages that the clearing must remove.
  for (int page = 0; page < 2; ++page) {
    t.gfx.SetActivePage(page);
    t.gfx.SetFillStyle(SolidFill, 9);
    t.gfx.Bar(0, 0, 639, 349);
  }
  t.gfx.SetActivePage(1 - t.program.display.render.visiblePage);
  t.program.game.score = 0;
  ASSERT_TRUE(t.RunFor(1000, InsertHighScore)) << "waited for a key";
  for (int page = 0; page < 2; ++page) {
    int frame = 0;
    int other = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        const bool onFrame = ((x == 138 || x == 484) && y >= 47 && y <= 306) ||
                             ((y == 47 || y == 306) && x >= 138 && x <= 484);
        const uint8_t pixel = Pixel(t, page, x, y);
        frame += onFrame && pixel == 14;
        other += !onFrame && pixel != 0;
      }
    }
    EXPECT_EQ(frame, 2 * (347 + 260) - 4) << "page " << page;
    EXPECT_EQ(other, 0) << "page " << page;
  }
}

}  // namespace
}  // namespace molvex
