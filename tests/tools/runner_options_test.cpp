/*
 * Pins down the runner's command line through two parsers, ParseClock for a time of day and
 * ParseRunnerOptions for the whole argument list. Accepted input is compared with the expected
 * milliseconds or fields. Refused input must give false, and for the argument list the error must
 * also contain a known phrase. Each list is parsed into a new RunnerOptions, so nothing carries
 * over between cases.
 */
#include "headless/runner_options.h"

#include <gtest/gtest.h>

namespace molvex {
namespace {

TEST(ParseClock, AcceptsTimesOfDayWithOrWithoutHundredths) {
  // 23:59:59.99 is 86399 whole seconds and 99 hundredths, so 86399000 + 990 = 86399990 ms.
  const std::pair<const char*, uint32_t> good[] = {{"00:00:00.00", 0},
                                                   {"12:00:00.00", 43200000},
                                                   {"23:59:59.99", 86399990},
                                                   {"01:02:03", 3723000},
                                                   {"00:00:00.05", 50}};
  for (const auto& [text, ms] : good) {
    // Starts at 1 so that the two midnight cases fail if the parser returns true without storing
    // its 0.
    uint32_t parsed = 1;
    EXPECT_TRUE(ParseClock(text, parsed)) << text;
    EXPECT_EQ(parsed, ms) << text;
  }
  for (const char* bad : {"24:00:00.00", "12:60:00", "12:00:60", "12:00:00.100", "12:00:00.",
                          "1:00:00", "12-00-00", "12:00:00.5", "", "aa:bb:cc"}) {
    uint32_t parsed;
    EXPECT_FALSE(ParseClock(bad, parsed)) << bad;
  }
}

TEST(ParseRunnerOptions, ReadsEveryOption) {
  RunnerOptions options;
  std::string error;
  // The lone "-" must be taken as the value of --keys, not as an option. The shots are given
  // latest first on purpose, for the order check below.
  ASSERT_TRUE(ParseRunnerOptions(
      {"--dir",      "d",      "--clock", "08:30:00.50", "--keys",  "-",     "--until",
       "1234",       "--shot", "900",     "b.png",       "--shot",  "100",   "a.png",
       "--shot-end", "e.png",  "--state", "s.json",      "--sound", "t.json"},
      options, error))
      << error;
  EXPECT_EQ(options.directory, "d");
  EXPECT_EQ(options.clockMs, 30600500u);
  EXPECT_EQ(options.keysSource, "-");
  EXPECT_EQ(options.untilMs, 1234u);
  ASSERT_EQ(options.shots.size(), 2u);
  // Shots come back sorted by time, 100 before 900; TimedShots in the runner relies on that order.
  EXPECT_EQ(options.shots[0].ms, 100u);
  EXPECT_EQ(options.shots[0].file, "a.png");
  EXPECT_EQ(options.shots[1].file, "b.png");
  EXPECT_EQ(options.shotEndFile, "e.png");
  EXPECT_EQ(options.stateFile, "s.json");
  EXPECT_EQ(options.soundFile, "t.json");
  EXPECT_FALSE(options.serve);
}

TEST(ParseRunnerOptions, DefaultsMatchTheDocumentedOnes) {
  RunnerOptions options;
  std::string error;
  ASSERT_TRUE(ParseRunnerOptions({}, options, error));
  EXPECT_EQ(options.directory, ".");
  EXPECT_EQ(options.clockMs, 12u * 3600 * 1000);
  EXPECT_EQ(options.untilMs, 600000u);
  EXPECT_TRUE(options.keysSource.empty());
}

TEST(ParseRunnerOptions, RejectsBadCommandLines) {
  // The second member need only occur somewhere in the error. 86400001 is one past the largest
  // accepted --until.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--frobnicate"}, "unknown option --frobnicate"},
      {{"--dir"}, "--dir needs"},
      {{"--until", "soon"}, "--until needs a number"},
      {{"--until", "-5"}, "--until needs a number"},
      {{"--until", "86400001"}, "at most 86400000 (a day)"},
      {{"--clock", "25:00:00.00"}, "--clock needs a time"},
      {{"--shot", "100"}, "--shot needs"},
      {{"--shot", "x", "a.png"}, "--shot needs"},
      {{"--state", ""}, "--state needs"},
      {{"--serve", "--keys", "k"}, "cannot take --keys"},
  };
  for (const auto& [args, message] : cases) {
    RunnerOptions options;
    std::string error;
    EXPECT_FALSE(ParseRunnerOptions(args, options, error)) << args[0];
    EXPECT_NE(error.find(message), std::string::npos) << args[0] << " -> " << error;
  }
}

}  // namespace
}  // namespace molvex
