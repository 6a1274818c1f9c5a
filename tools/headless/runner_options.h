#pragma once

// The command line of molvex-headless.

#include <cstdint>
#include <string>
#include <vector>

namespace molvex {

struct TimedShot {
  uint64_t ms;
  std::string file;
};

struct RunnerOptions {
  std::string directory = ".";
  uint32_t clockMs = 12u * 3600u * 1000u;
  std::string keysSource;  // a file, "-" for standard input, empty for none
  uint64_t untilMs = 600000;
  std::vector<TimedShot> shots;  // in time order
  std::string shotEndFile;
  std::string stateFile;
  std::string soundFile;
  std::string replayFile;  // verify this replay instead of running the game
  bool serve = false;
  bool help = false;
};

// Exit statuses of the runner itself, chosen apart from the game's own.
constexpr int kRunnerUsageError = 64;
constexpr int kRunnerOutputError = 74;
// A replay that cannot be read (damaged, another format version).
constexpr int kRunnerReplayRefused = 65;
// A replay that played, but not as recorded.
constexpr int kRunnerReplayMismatch = 1;

// Parses "HH:MM:SS.cc" (the hundredths may be left out) into milliseconds
// since midnight.
bool ParseClock(const std::string& text, uint32_t& ms);

// Returns false with a message for the user on a bad command line.
bool ParseRunnerOptions(const std::vector<std::string>& args, RunnerOptions& options,
                        std::string& error);

extern const char kRunnerUsage[];

}  // namespace molvex
