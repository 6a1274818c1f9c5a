#include "support/test_program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/headless/png_writer.h"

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
  const uint64_t previousStop = platform.StopAtMicros();
  platform.SetStopAtMicros(platform.NowMicros() + ms * 1000);
  bool returned = false;
  try {
    action(program);
    returned = true;
  } catch (const RunStopped&) {
  }
  platform.SetStopAtMicros(previousStop);
  return returned;
}

void TestProgram::SaveScreenshot(const std::string& path) const {
  std::string error;
  EXPECT_TRUE(WriteVisualPagePng(path, gfx, error)) << error;
}

}  // namespace molvex
