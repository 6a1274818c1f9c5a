#include "shell/run_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "headless/state_json.h"
#include "program.h"
#include "screen_name.h"
#include "support/fake_file_store.h"
#include "support/files.h"
#include "support/test_program.h"

namespace molvex {
namespace {

using test::kDefaultSettingsFile;
using test::ReadBytes;

// Plays the whole program the way a player would: every 50 ms of virtual
// time it looks at the screen and, once the screen has settled (nothing
// drawn, every key typed so far used up), types what that screen needs. At
// the menu it types the next of the given menu actions. The runs therefore
// hold whatever the screens behind the menu turn out to need to be left.
class Player {
 public:
  Player(TestProgram& test, std::vector<std::string> menuActions)
      : test(test), menuActions(std::move(menuActions)) {}

  // What to type on a screen other than the menu, instead of the usual key.
  void OnScreen(const std::string& screen, const std::string& keys) { leaveKeys[screen] = keys; }

  // Runs the program; returns its exit status, or -1 when it did not end.
  int Play(uint64_t budgetMs = 120000) {
    HeadlessPlatform& platform = test.platform;
    const uint64_t end = platform.NowMicros() + budgetMs * 1000;
    platform.SetStopAtMicros(platform.NowMicros() + kStepMicros);
    platform.SetStopHandler([this, end, &platform] {
      if (platform.NowMicros() >= end) throw RunStopped{};
      Look();
      platform.SetStopAtMicros(platform.NowMicros() + kStepMicros);
    });
    try {
      return RunProgram(test.program);
    } catch (const RunStopped&) {
      return -1;
    }
  }

  // Every screen seen, each run of the same screen once.
  const std::vector<std::string>& Screens() const { return screens; }

 private:
  static constexpr uint64_t kStepMicros = 50000;

  std::string Fingerprint(const std::string& screen) const {
    const GraphicsDevice& gfx = test.gfx;
    return screen + " " + std::to_string(gfx.VisualPage()) + " " +
           std::to_string(gfx.PageVersion(0)) + " " + std::to_string(gfx.PageVersion(1)) + " " +
           std::to_string(gfx.PaletteVersion());
  }

  void Look() {
    const std::string screen = ScreenName(test.program.screen);
    if (screens.empty() || screens.back() != screen) screens.push_back(screen);
    const std::string now = Fingerprint(screen);
    // The play screen never stands still while a piece falls.
    const bool settled = now == lastLook || screen == "play";
    lastLook = now;
    if (!settled || test.platform.PendingKeyBytes() > 0) return;
    lastLook.clear();
    if (screen == "menu") {
      if (next < menuActions.size()) test.QueueScript(menuActions[next++]);
      return;
    }
    const auto leave = leaveKeys.find(screen);
    if (leave != leaveKeys.end()) test.QueueScript(leave->second);
  }

  TestProgram& test;
  std::vector<std::string> menuActions;
  std::size_t next = 0;
  std::vector<std::string> screens;
  std::string lastLook;
  std::map<std::string, std::string> leaveKeys = {
      {"title", "Space"},   {"about", "Space"},    {"topten", "Space"},
      {"options", "Enter"}, {"controls", "Enter"}, {"level", "Esc"},
      {"play", "Esc"},      {"gameover", "Space"}, {"name", "Enter"}};
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(RunProgram, ExitAfterTheTitlePrintsTheBannerAndLeavesTheFile) {
  TestProgram test;
  Player player(test, {"Esc"});
  EXPECT_EQ(player.Play(), 0);
  EXPECT_EQ(test.program.screen, Screen::Exited);
  EXPECT_EQ(player.Screens(), (std::vector<std::string>{"title", "menu"}));
  EXPECT_EQ(ReadBytes(test.SettingsPath()), kDefaultSettingsFile);
  EXPECT_FALSE(test.platform.DisplayOpen());
  EXPECT_TRUE(test.platform.BreakCheck());
  EXPECT_EQ(test.platform.ErrorText(), "");

  const std::vector<std::string> lines = Lines(test.platform.ConsoleText());
  ASSERT_EQ(lines.size(), 12u);
  const std::string rule(79, '-');
  EXPECT_EQ(lines[0], rule);
  EXPECT_EQ(lines[10], rule);
  for (std::size_t empty : {1u, 5u, 9u, 11u}) EXPECT_EQ(lines[empty], "") << empty;
  EXPECT_EQ(lines[2].rfind("Thank you for playing MolVeX.", 0), 0u) << lines[2];
  const int indents[3] = {30, 30, 28};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string& line = lines[6 + i];
    EXPECT_EQ(line.find_first_not_of(' '), std::size_t(indents[i])) << line;
  }
  for (const std::string& line : lines) EXPECT_LE(line.size(), 79u) << line;

  // Colours, in order: blue rule, magenta / red name / magenta request,
  // cyan contact block, blue rule.
  std::vector<int> colours;
  for (const ConsoleRun& run : test.platform.ConsoleRuns()) {
    if (run.text.find_first_not_of('\n') == std::string::npos) continue;
    colours.push_back(run.colour);
  }
  EXPECT_EQ(colours, (std::vector<int>{1, 5, 4, 5, 3, 1}));
  for (const ConsoleRun& run : test.platform.ConsoleRuns()) {
    if (run.text.find("MolVeX") != std::string::npos) {
      EXPECT_EQ(run.text, "MolVeX");
    }
  }
}

TEST(RunProgram, EveryMenuItemComesBackToTheMenu) {
  TestProgram test;
  Player player(test, {"Enter", "Down Enter", "Down Down Enter", "Down Down Down Enter",
                       "Down Down Down Down Enter", "Down Down Down Down Down Enter"});
  EXPECT_EQ(player.Play(), 0);
  std::vector<std::string> seen = player.Screens();
  EXPECT_EQ(seen.front(), "title");
  // Each item's own screen, once; the empty tables are shown for the
  // High Scores item.
  for (const char* screen : {"level", "options", "controls", "topten", "about"}) {
    EXPECT_EQ(std::count(seen.begin(), seen.end(), screen), 1) << screen;
  }
  EXPECT_EQ(seen.back(), "menu");
  EXPECT_EQ(Lines(test.platform.ConsoleText()).size(), 12u);
  // Leaving Game Options saved the whole file.
  const std::string saved = ReadBytes(test.SettingsPath());
  EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 74);
  EXPECT_EQ(saved.substr(0, kDefaultSettingsFile.size()), kDefaultSettingsFile);
}

TEST(RunProgram, EscChoosesExitFromAnyItem) {
  for (const char* keys : {"Down Down Esc", "Down Down Down Down Down Esc", "Up Esc"}) {
    TestProgram test;
    Player player(test, {keys});
    EXPECT_EQ(player.Play(), 0) << keys;
    EXPECT_EQ(player.Screens().back(), "menu") << keys;
  }
}

TEST(RunProgram, ReplayKeysDoNothingBeforeTheFirstGame) {
  TestProgram test;
  Player player(test, {"Alt+R Alt+S Alt+R", "Down Down Down Down Down Enter"});
  EXPECT_EQ(player.Play(), 0);
  EXPECT_EQ(player.Screens(), (std::vector<std::string>{"title", "menu"}));
  EXPECT_FALSE(test.program.sequence.Drawn());
}

TEST(RunProgram, ReplayKeysStartTheNextGameAfterAGame) {
  for (const char* replayKey : {"Alt+R", "Alt+S"}) {
    TestProgram test;
    Player player(test, {"Enter", replayKey, "Esc"});
    player.OnScreen("level", "Enter");
    EXPECT_EQ(player.Play(), 0) << replayKey;
    // The second game skips the Level and Height screen: the menu goes
    // straight to play.
    const std::vector<std::string>& seen = player.Screens();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "level"), 1) << replayKey;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "play"), 2) << replayKey;
    const auto secondMenu =
        std::find(std::find(seen.begin(), seen.end(), "play"), seen.end(), "menu");
    ASSERT_LT(secondMenu + 1, seen.end()) << replayKey;
    EXPECT_EQ(*(secondMenu + 1), "play") << replayKey;
    EXPECT_TRUE(test.program.sequence.Drawn()) << replayKey;
  }
}

TEST(RunProgram, ClosingTheWindowEndsLikeExit) {
  for (uint64_t closeAtMs : {100u, 900u}) {
    TestProgram test;
    test.QueueScript("+500 Space");
    test.platform.SetStopAtMicros(closeAtMs * 1000);
    test.platform.SetStopHandler([] { throw QuitRequest{}; });
    EXPECT_EQ(RunProgram(test.program), 0) << closeAtMs;
    EXPECT_EQ(Lines(test.platform.ConsoleText()).size(), 12u);
    EXPECT_EQ(ReadBytes(test.SettingsPath()), kDefaultSettingsFile);
  }
}

TEST(RunProgram, DisplayFailureEndsWithStatusOneAndNoBanner) {
  TestProgram test;
  test.platform.FailInitGraph("no video device");
  EXPECT_EQ(RunProgram(test.program), 1);
  EXPECT_EQ(test.platform.ConsoleText(), "no video device\n");
  EXPECT_EQ(test.program.screen, Screen::Exited);
  // The file the load created for a game nobody saw is gone again.
  EXPECT_FALSE(std::filesystem::exists(test.SettingsPath()));

  // A file that was there before stays as it was.
  TestProgram existing;
  std::ofstream(existing.SettingsPath(), std::ios::binary) << kDefaultSettingsFile;
  existing.platform.FailInitGraph("no video device");
  EXPECT_EQ(RunProgram(existing.program), 1);
  EXPECT_EQ(ReadBytes(existing.SettingsPath()), kDefaultSettingsFile);
}

TEST(RunProgram, BadSettingsFileStopsStartUpBeforeTheDisplayOpens) {
  TestProgram test;
  const std::string bytes = "j\r\nl\r\nk\r\nx\r\n \r\n,\r\nn\r\nStandard\r\n";
  std::ofstream(test.SettingsPath(), std::ios::binary) << bytes;
  EXPECT_NE(RunProgram(test.program), 0);
  EXPECT_FALSE(test.platform.DisplayOpen());
  EXPECT_EQ(test.platform.ConsoleText(), "");
  EXPECT_NE(test.platform.ErrorText().find("line 8"), std::string::npos);
  EXPECT_EQ(ReadBytes(test.SettingsPath()), bytes);
}

TEST(RunProgram, FailedFinalSaveEndsWithTheErrorNumberAndNoBanner) {
  TestProgram test;
  Player player(test, {"Esc"});
  // The disk fills up once the game has started.
  auto store = std::make_unique<test::FakeFileStore>();
  test::FakeFileStore& disk = *store;
  test.program.settingsFile.store = std::move(store);
  test.program.settingsFile.savePending = true;
  test.QueueScript("Space");
  test.platform.SetRefreshHandler([&](uint64_t) {
    if (test.program.screen == Screen::Menu) disk.writeError = StoreError::DiskFull;
  });
  const int status = player.Play();
  EXPECT_EQ(status, StoreErrorExitStatus(StoreError::DiskFull));
  EXPECT_EQ(test.program.settingsFile.lastError, StoreError::DiskFull);
  EXPECT_EQ(test.platform.ConsoleText(), "");
  EXPECT_NE(test.platform.ErrorText().find("could not be saved: No space left on device"),
            std::string::npos)
      << test.platform.ErrorText();
}

TEST(RunProgram, SeedComesFromTheClock) {
  TestProgram early(HeadlessPlatform::kNoonMs);
  TestProgram late(HeadlessPlatform::kNoonMs + 10);
  for (TestProgram* test : {&early, &late}) {
    Player player(*test, {"Esc"});
    ASSERT_EQ(player.Play(), 0);
  }
  std::vector<int> a, b;
  for (int i = 0; i < 8; ++i) {
    a.push_back(early.program.random.Below(1000));
    b.push_back(late.program.random.Below(1000));
  }
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace molvex
