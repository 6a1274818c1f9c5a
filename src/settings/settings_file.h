#pragma once

// HIGH.MLV: the seven play keys, the seven options and both top-ten tables,
// one value per CR LF line.

#include <string>

namespace molvex {

struct Program;

struct SettingsFile {
  std::string path = "HIGH.MLV";
  // A save that failed is tried again at the next save and at exit.
  bool savePending = false;
  int lastError = 0;
};

// Reads the file, or creates it with the defaults. Ends the program
// (ProgramExit) with a message naming the file and line on a bad file.
void LoadSettingsFile(Program& program);
void SaveSettingsFile(Program& program);
// At shutdown: retries a failed save; ends the program with the error number
// when it still fails.
void CloseSettingsFile(Program& program);

}  // namespace molvex
