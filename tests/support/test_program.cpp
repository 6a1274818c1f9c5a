#include "support/test_program.h"

#include <gtest/gtest.h>

#include "platform/committed_file_store.h"
#include "platform/headless/png_writer.h"
#include "shell/run_program.h"

namespace molvex {

TestProgram::TestProgram(uint32_t startTimeOfDayMs)
    : directory("molvex-test"), platform(gfx, startTimeOfDayMs), program(platform, gfx) {
  program.settingsFile.path = directory.Path() + "/HIGH.MLV";
  // The system's own store, as the game has it, but without the disk
  // flushes: no test can see them, and the suite would spend most of its
  // time waiting for them. The file store's tests check the flushes.
  program.settingsFile.store = MakeCommittedFileStore(program.platform, FlushPolicy::NoFlush);
}

void TestProgram::QueueScript(const std::string& script) {
  std::string error;
  EXPECT_TRUE(platform.QueueScript(script, error)) << error;
}

bool TestProgram::RunFor(uint64_t ms, const std::function<void(Program&)>& action) {
  // The stop time goes back to what it was however action ends.
  struct RestoreStop {
    HeadlessPlatform& platform;
    uint64_t micros;
    ~RestoreStop() { platform.SetStopAtMicros(micros); }
  } restore{platform, platform.StopAtMicros()};
  platform.SetStopAtMicros(platform.NowMicros() + ms * 1000);
  try {
    action(program);
  } catch (const RunStopped&) {
    return false;
  }
  return true;
}

std::optional<int> TestProgram::RunProgramFor(uint64_t ms) {
  std::optional<int> status;
  RunFor(ms, [&status](Program& p) { status = RunProgram(p); });
  return status;
}

void TestProgram::SaveScreenshot(const std::string& path) const {
  std::string error;
  EXPECT_TRUE(WriteVisualPagePng(path, gfx, error)) << error;
}

}  // namespace molvex
