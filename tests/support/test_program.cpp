#include "support/test_program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/headless/png_writer.h"
#include "shell/run_program.h"

namespace molvex {
namespace {

std::string MakeTemporaryDirectory() {
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  std::string pattern = (base / "molvex-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "cannot create a temporary directory under " << base;
    return base.string();
  }
  return pattern;
}

}  // namespace

TestProgram::TestProgram(uint32_t startTimeOfDayMs)
    : platform(gfx, startTimeOfDayMs), program(platform, gfx), directory(MakeTemporaryDirectory()) {
  program.settingsFile.path = directory + "/HIGH.MLV";
}

TestProgram::~TestProgram() {
  std::error_code ignored;
  std::filesystem::permissions(directory, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(directory, ignored);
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
