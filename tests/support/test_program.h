#pragma once

// A whole program on the headless backend, made fresh for each test: its own
// graphics device, virtual clock, key script and settings directory.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/graphics.h"
#include "platform/headless/headless_platform.h"
#include "program.h"
#include "support/temporary_directory.h"

namespace molvex {

class TestProgram {
 public:
  // The settings file goes into a new temporary directory that the
  // destructor removes again; the test fails when none can be made. Its
  // saves go through the system's store without waiting for the disk.
  explicit TestProgram(uint32_t startTimeOfDayMs = HeadlessPlatform::kNoonMs);
  TestProgram(const TestProgram&) = delete;
  TestProgram& operator=(const TestProgram&) = delete;

  // Queues keys in the key script language, starting at the current virtual
  // time ("Down +100 Enter"); a bad script fails the test.
  void QueueScript(const std::string& script);

  // Runs action until it returns or ms more virtual milliseconds have passed.
  // Returns true when action returned by itself, false when time ran out.
  bool RunFor(uint64_t ms, const std::function<void(Program&)>& action);

  // Runs the whole program (RunProgram) for at most ms virtual milliseconds.
  // Returns its exit status, or nothing when it was still running.
  std::optional<int> RunProgramFor(uint64_t ms);

  // Writes the visual page as an indexed PNG, for looking at a failing test.
  void SaveScreenshot(const std::string& path) const;

  uint64_t NowMs() const { return platform.NowMicros() / 1000; }
  // The settings directory and the settings file in it.
  const std::string& Directory() const { return directory.Path(); }
  const std::string& SettingsPath() const { return program.settingsFile.path; }

 private:
  // Made first and removed last, after the program has let go of its file
  // (Windows removes no directory a program still has a file open in).
  test::TemporaryDirectory directory;

 public:
  GraphicsDevice gfx;
  HeadlessPlatform platform;
  Program program;
};

}  // namespace molvex
