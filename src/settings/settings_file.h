#pragma once

// HIGH.MLV: the seven play keys, the seven options and both top-ten tables,
// one value per CR LF line.

#include <cstddef>
#include <string>

#include "platform/file_store.h"

namespace molvex {

// A real file is well under a kilobyte; anything larger than this is not ours.
constexpr std::size_t kSettingsFileSizeLimit = 64 * 1024;

struct Program;
struct SettingsFileProblem;

// How the start-up, and the browser page's file check, name what is wrong
// with a file: its size, or the line and the problem found there.
std::string TooLargeSettingsFileText();
std::string SettingsFileLineText(const SettingsFileProblem& problem);

struct SettingsFile {
  std::string path = "HIGH.MLV";
  // Fixed, and locked, by the load: every save goes to the file that was
  // loaded, whatever is put under its name later.
  FilePlace place;
  // A save that failed is tried again at the next save and at exit.
  bool savePending = false;
  int lastError = 0;
};

// Locks the file for the program's life, removes the temporary files a
// killed run left, then reads the file, or creates it with the defaults.
// Ends the program (ProgramExit) with a message naming the file and line on
// a bad file, and when another program holds the lock.
void LoadSettingsFile(Program& program);
void SaveSettingsFile(Program& program);
// At shutdown: retries a failed save; ends the program with the error number
// when it still fails.
void CloseSettingsFile(Program& program);
// A start-up that stops before the display is up leaves no file behind that
// the load created.
void RemoveCreatedSettingsFile(Program& program);
// Drops the lock once nothing is saved any more, before anything (a message
// box) can keep the program waiting.
void ReleaseSettingsFile(Program& program);

}  // namespace molvex
