/*
 * Runs the whole program under the headless fixture and checks its exit status, its simulated
 * clock, stopping at a time limit and going on from there, and that each fixture has a directory
 * of its own that is gone once the fixture is.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_program.h"

namespace molvex {
namespace {

TEST(TestProgramFixture, RunsTheWholeProgramInItsOwnDirectory) {
  TestProgram t;
  // Two waits of 500 ms put the second Esc at 1000 ms, inside the 5000 ms limit, so the clock ends
  // at 1000.
  t.QueueScript("+500 Esc +500 Esc");
  const std::optional<int> status = t.RunProgramFor(5000);
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(t.NowMs(), 1000u);
  EXPECT_TRUE(std::filesystem::exists(t.SettingsPath()));
  EXPECT_EQ(std::filesystem::path(t.SettingsPath()).parent_path(), t.Directory());
  EXPECT_NE(t.platform.ConsoleText().find("Thank you for playing MolVeX"), std::string::npos);
}

TEST(TestProgramFixture, RunForStopsWhenTimeRunsOutAndCanGoOn) {
  TestProgram t;
  EXPECT_FALSE(t.RunProgramFor(700));
  EXPECT_EQ(t.NowMs(), 700u);
  EXPECT_EQ(t.program.screen, Screen::Title);
  EXPECT_EQ(t.platform.StopAtMicros(), UINT64_MAX);
  EXPECT_GT(t.platform.PresentCount(), 0u);

  // A plain action that returns by itself.
  EXPECT_TRUE(t.RunFor(100, [](Program& p) { p.platform.DelayMs(60); }));
  // The clock goes on from 700 and adds only the action's 60 ms, not the 100 it was allowed.
  EXPECT_EQ(t.NowMs(), 760u);
}

TEST(TestProgramFixture, EachFixtureHasItsOwnDirectory) {
  TestProgram a, b;
  EXPECT_NE(a.Directory(), b.Directory());
  std::string directory;
  {
    TestProgram c;
    directory = c.Directory();
    EXPECT_TRUE(std::filesystem::is_directory(directory));
  }
  EXPECT_FALSE(std::filesystem::exists(directory));
}

}  // namespace
}  // namespace molvex
