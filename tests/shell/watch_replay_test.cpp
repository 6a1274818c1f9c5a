// The check the browser's tests make of a replay: the whole game on a clock
// that moves only in its waits, shown on another machine's screen, with
// what it came to on that machine's console, as the runner's playback.

#include "shell/watch_replay.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "headless/runner.h"
#include "headless/runner_options.h"
#include "platform/core/fake_machine.h"
#include "platform/core/platform_core.h"
#include "platform/core/virtual_clock_machine.h"
#include "platform/graphics.h"
#include "replay/replay_format.h"
#include "support/files.h"
#include "support/temporary_directory.h"

namespace molvex {
namespace {

nlohmann::json RunnerReport(const std::string& file) {
  RunnerOptions options;
  options.replayFile = file;
  std::istringstream in;
  std::ostringstream out, err;
  RunHeadless(options, in, out, err);
  return nlohmann::json::parse(out.str());
}

struct Check {
  int status = 0;
  FakeMachine real;
  uint64_t virtualMicros = 0;
};

void CheckReplay(const std::string& file, Check& check) {
  GraphicsDevice gfx;
  VirtualClockMachine machine(check.real);
  PlatformCore platform(gfx, machine);
  check.status = WatchReplayFile(file, platform, gfx, false);
  check.virtualMicros = machine.NowMicros();
}

std::string Facts(const nlohmann::json& report) {
  return std::string(report["outcome"]) + " " + report["checkpoints_matched"].dump() + " of " +
         report["checkpoints"].dump() + " checkpoints; score " + report["score"].dump() +
         ", lines " + report["lines"].dump() + ",";
}

TEST(ReplayCheck, AWholeGameGoesInVirtualTimeAndEndsAsTheRunnersPlayback) {
  const std::string file = MOLVEX_TEST_SOURCE_DIR "/replays/every-row-count.mlr";
  const nlohmann::json report = RunnerReport(file);
  ASSERT_EQ(report["matched"], true) << report.dump();

  Check check;
  const uint64_t realStart = check.real.now;
  CheckReplay(file, check);
  EXPECT_EQ(check.status, 0) << check.real.console;
  EXPECT_EQ(check.real.console.rfind(Facts(report), 0), 0u) << check.real.console;
  // The game's whole length went by on the virtual clock, none on the real
  // one; its pictures reached the real screen, and no sound.
  EXPECT_GE(check.virtualMicros, uint64_t{report["time_ms"]} * 1000);
  EXPECT_EQ(check.real.now, realStart);
  EXPECT_FALSE(check.real.presents.empty());
  EXPECT_TRUE(check.real.tones.empty());
}

TEST(ReplayCheck, AGameThatEndsOtherwiseFailsAsInTheRunner) {
  test::TemporaryDirectory dir("molvex-replay-check");
  Replay replay;
  std::string error;
  ASSERT_TRUE(
      DecodeReplay(test::ReadBytes(MOLVEX_TEST_SOURCE_DIR "/replays/short.mlr"), replay, error))
      << error;
  replay.end.lines += 1;
  const std::string file = dir.Path() + "/changed.mlr";
  test::WriteBytes(file, EncodeReplay(replay));
  const nlohmann::json report = RunnerReport(file);
  ASSERT_EQ(report["outcome"], "mismatched") << report.dump();

  Check check;
  CheckReplay(file, check);
  EXPECT_EQ(check.status, 1);
  EXPECT_NE(check.real.console.find(Facts(report)), std::string::npos) << check.real.console;
  EXPECT_NE(check.real.console.find("did not play as recorded"), std::string::npos);
}

}  // namespace
}  // namespace molvex
