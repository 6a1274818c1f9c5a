#pragma once

// The game's whole command line: --help and --version, both answered before
// anything opens a window or touches the settings file, and --replay FILE,
// which watches a recorded game instead of playing.

#include <optional>
#include <ostream>
#include <string>

namespace molvex {

// Where the package puts its files, as the build configured them.
struct InstalledNames {
  const char* version;
  const char* readmePath;
  // Where a start from the system's menu runs the game, and the documents
  // besides the README (os/process_start.h).
  const char* menuStart = "";
  const char* otherDocuments = "";
};

// Exit status for an argument the game does not take.
constexpr int kUsageStatus = 2;
// Exit status when the answer or the closing banner could not be written.
constexpr int kWriteFailureStatus = 1;

// Answers --help and --version on out (status 0, or kWriteFailureStatus when
// out fails) and any other argument with the usage on err (kUsageStatus). Without arguments:
// nothing, the game runs; with --replay FILE: nothing, and replayFile names
// the file to watch.
std::optional<int> AnswerCommandLine(int argc, const char* const* argv, const InstalledNames& names,
                                     std::ostream& out, std::ostream& err,
                                     std::string* replayFile = nullptr);

}  // namespace molvex
