#include "settings/settings_file.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/file_store.h"
#include "program.h"
#include "settings/settings_file_format.h"

namespace molvex {

namespace {

// A real file is well under a kilobyte; anything this large is not ours.
constexpr std::size_t kFileSizeLimit = 64 * 1024;
// Exit status for a settings file that stops start-up.
constexpr int kBadFileStatus = 2;

std::string ErrorName(int error) { return std::strerror(error); }

[[noreturn]] void StopStartUp(Program& program, const std::string& text) {
  program.platform.WriteErrorText(program.settingsFile.path + ": " + text + "\n");
  throw ProgramExit{kBadFileStatus};
}

void CreateDefaultFile(Program& program) {
  const int error = WriteFileAtomically(program.settingsFile.path, FormatDefaultSettingsFile());
  if (error != 0) StopStartUp(program, "cannot be created: " + ErrorName(error));
  program.keyBindings = KeyBindings{};
  program.settings = Settings{};
  DeriveGameTypeValues(program.settings);
  program.highScores = HighScoreTable{};
}

void UseFileContents(Program& program, const std::string& bytes) {
  SettingsFileContents contents;
  SettingsFileProblem problem;
  std::vector<SettingsFileProblem> notes;
  if (!ParseSettingsFile(bytes, contents, problem, notes)) {
    StopStartUp(program, "line " + std::to_string(problem.line) + ": " + problem.text +
                             ". The file has been left as it is.");
  }
  for (const SettingsFileProblem& note : notes) {
    program.platform.WriteErrorText(program.settingsFile.path + ": line " +
                                    std::to_string(note.line) + ": " + note.text + "\n");
  }
  program.keyBindings = contents.keyBindings;
  program.settings = contents.settings;
  program.highScores = contents.highScores;
}

}  // namespace

void LoadSettingsFile(Program& program) {
  const FileReadResult file = ReadWholeFile(program.settingsFile.path, kFileSizeLimit);
  switch (file.status) {
    case FileReadResult::Missing:
      CreateDefaultFile(program);
      return;
    case FileReadResult::Unreadable:
      // Writing the defaults over a file we cannot read would lose the
      // player's scores; stop instead.
      StopStartUp(program, "cannot be read: " + ErrorName(file.error) +
                               ". The file has been left as it is.");
    case FileReadResult::TooLarge:
      StopStartUp(program, "is larger than " + std::to_string(kFileSizeLimit / 1024) +
                               " KiB, so it is not a settings file of this program. The file "
                               "has been left as it is.");
    case FileReadResult::Ok:
      UseFileContents(program, file.bytes);
      return;
  }
}

void SaveSettingsFile(Program& program) {
  const SettingsFileContents contents{program.keyBindings, program.settings, program.highScores};
  SettingsFile& file = program.settingsFile;
  // A failed save keeps the values in memory in force; the next save and the
  // one at exit try again.
  file.lastError = WriteFileAtomically(file.path, FormatSettingsFile(contents));
  file.savePending = file.lastError != 0;
}

void CloseSettingsFile(Program& program) {
  SettingsFile& file = program.settingsFile;
  if (!file.savePending) return;
  SaveSettingsFile(program);
  if (!file.savePending) return;
  program.platform.WriteErrorText(
      file.path +
      ": the settings and top-ten tables could not be saved: " + ErrorName(file.lastError) + "\n");
  // The error number is the exit status; one that would not survive the trip
  // through an exit status still has to read as a failure.
  throw ProgramExit{file.lastError > 0 && file.lastError < 256 ? file.lastError : 1};
}

}  // namespace molvex
