#include "screens/top_ten.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "screens/main_menu_items.h"
#include "screens/screen_steps.h"
#include "settings/high_score_table.h"

namespace molvex {
namespace {

// Shows the table and stops while it waits for its key.
void ShowAndWait(TestProgram& t, bool extended, int highlightRow) {
  t.program.settings.gameType = extended ? 1 : 0;
  t.program.layout.Follow(t.program.settings);
  EXPECT_FALSE(t.RunFor(1000, [&](Program& p) { ShowTopTen(p, highlightRow); }));
  EXPECT_EQ(t.program.screen, Screen::TopTen);
}

// The band of 20 pixel rows that holds rank r, inside the frame.
std::set<int> ColoursOfRank(const TestProgram& t, int rank) {
  std::set<int> colours;
  const int y = 80 + 20 * rank;
  for (int row = y - 9; row <= y + 10; ++row) {
    for (int x = 139; x <= 483; ++x) {
      if (int pixel = Pixel(t, ShownPage(t), x, row)) colours.insert(pixel);
    }
  }
  return colours;
}

TEST(TopTen, RanksTakeTheirColoursAndTheNewRowIsHighlighted) {
  struct Case {
    const char* what;
    bool extended;
    int highlightRow;
    int highlightedRank;  // 0 for none
  };
  const Case cases[] = {
      {"from the menu", false, 0, 0},
      {"new rank 1", false, 1, 1},
      {"new rank 7", false, 7, 7},
      {"Extended, new rank 3 (row 13)", true, 13, 3},
      {"Extended from the menu", true, 0, 0},
      {"a row of the other table", false, 13, 0},
  };
  for (const Case& c : cases) {
    TestProgram t;
    OpenFromMenu(t, kMenuHighScores);
    ShowAndWait(t, c.extended, c.highlightRow);
    for (int rank = 1; rank <= 10; ++rank) {
      const int colour = rank == c.highlightedRank ? 10 : rank == 1 ? 7 : rank <= 5 ? 12 : 4;
      EXPECT_EQ(ColoursOfRank(t, rank), std::set<int>{colour}) << c.what << ", rank " << rank;
    }
  }
}

// Pixel columns of the title, in colour 2 above the first rank.
std::pair<int, int> TitleExtent(const TestProgram& t) {
  int left = kScreenWidth;
  int right = -1;
  for (int y = 48; y <= 88; ++y) {
    for (int x = 139; x <= 483; ++x) {
      if (Pixel(t, ShownPage(t), x, y) == 2) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  return {left, right};
}

TEST(TopTen, EachTitleIsFittedBelow300PixelsAroundTheMiddle) {
  for (bool extended : {false, true}) {
    TestProgram t;
    OpenFromMenu(t, kMenuHighScores);
    ShowAndWait(t, extended, 0);
    const auto [left, right] = TitleExtent(t);
    const int width = right - left + 1;
    EXPECT_LT(width, 300) << extended;
    // Fitted, not merely small: one size step (4%) more would not fit.
    EXPECT_GE(width * 1.04 + 4, 300) << extended;
    EXPECT_NEAR((left + right) / 2.0, 315, 3) << extended;
  }
}

// Which of the 20 name cells of a rank hold any pixel.
std::vector<bool> FilledCells(const TestProgram& t, int rank) {
  std::vector<bool> filled;
  const int y = 80 + 20 * rank;
  for (int k = 0; k < 20; ++k) {
    bool any = false;
    for (int x = 173 + 11 * k - 5; x <= 173 + 11 * k + 5; ++x) {
      for (int row = y - 9; row <= y + 10; ++row) any = any || Pixel(t, ShownPage(t), x, row);
    }
    filled.push_back(any);
  }
  return filled;
}

TEST(TopTen, NamesSitOnTheFixedPitchAndEmptyNamesBecomeDots) {
  TestProgram t;
  OpenFromMenu(t, kMenuHighScores);
  HighScoreTable& table = t.program.highScores;
  table.Row(1) = {"ABCDEFGHIJ", 900, 90};
  table.Row(2) = {"WWWWWWWWWWWWWWWWWWWW", 800, 80};
  table.Row(3) = {"a b", 700, 70};
  table.Row(11) = {"", 0, 0};
  ShowAndWait(t, false, 0);

  std::vector<bool> ten(20, false);
  std::fill(ten.begin(), ten.begin() + 10, true);
  EXPECT_EQ(FilledCells(t, 1), ten);
  EXPECT_EQ(FilledCells(t, 2), std::vector<bool>(20, true));
  std::vector<bool> aSpaceB(20, false);
  aSpaceB[0] = aSpaceB[2] = true;
  EXPECT_EQ(FilledCells(t, 3), aSpaceB);
  for (int rank = 4; rank <= 10; ++rank) {
    EXPECT_EQ(FilledCells(t, rank), std::vector<bool>(20, true)) << rank;
    EXPECT_EQ(table.Row(rank).name, std::string(kEmptyNameMark)) << rank;
  }
  // The other table was not shown and keeps its empty names.
  EXPECT_EQ(table.Row(11).name, "");
  EXPECT_EQ(table.Row(1).name, "ABCDEFGHIJ");
}

// Bytes only a loaded older file can put into a name are drawn as the
// placeholder, each in its own cell; the name itself keeps them.
TEST(TopTen, OddNameBytesShowAsThePlaceholder) {
  const auto show = [](const std::string& name) {
    auto t = std::make_unique<TestProgram>();
    OpenFromMenu(*t, kMenuHighScores);
    t->program.highScores.Row(2) = {name, 800, 80};
    ShowAndWait(*t, false, 0);
    return t;
  };
  const auto odd = show(std::string("A\tb~\xc8\xe9\x1a", 7));
  const auto plain = show("A?b????");
  for (int y = 111; y <= 130; ++y) {
    for (int x = 139; x <= 483; ++x) {
      ASSERT_EQ(Pixel(*odd, ShownPage(*odd), x, y), Pixel(*plain, ShownPage(*plain), x, y))
          << x << "," << y;
    }
  }
  EXPECT_EQ(odd->program.highScores.Row(2).name, std::string("A\tb~\xc8\xe9\x1a", 7));
}

TEST(TopTen, LeavesOnOneKeyPressTypedAfterItOpened) {
  // Keys typed at once are waiting when the table opens and are dropped; the
  // key that leaves is typed later. An extended key counts as one press.
  for (const char* key :
       {"Space", "Enter", "Esc", "Down", "F10", "Alt+R", "#0 #0", "#126", "#255"}) {
    TestProgram t;
    OpenFromMenu(t, kMenuHighScores);
    const uint64_t opened = t.NowMs();
    t.QueueScript(std::string(R"("abc" Up +500 )").append(key));
    ASSERT_TRUE(t.RunFor(2000, [](Program& p) { ShowTopTen(p, 0); })) << key;
    EXPECT_EQ(t.platform.PendingKeyBytes(), 0) << key;
    EXPECT_GE(t.NowMs(), opened + 500) << key;
    // It leaves the empty frame on the shown page, as the menu expects.
    int drawn = 0;
    for (int y = 48; y <= 305; ++y) {
      for (int x = 139; x <= 483; ++x) drawn += Pixel(t, ShownPage(t), x, y) != 0;
    }
    EXPECT_EQ(drawn, 0) << key;
  }
}

}  // namespace
}  // namespace molvex
