#include "settings/settings_file.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/file_store.h"
#include "program.h"
#include "settings/settings_file_format.h"

namespace molvex {

namespace {

// Exit status for a settings file that stops start-up.
constexpr int kBadFileStatus = 2;

// The error numbers a save uses for what it found under the name say more in
// words of their own.
std::string ErrorName(int error) {
  switch (error) {
    case kReplacedByLink:
      return "a symbolic link has been put in its place, and the game never writes through one";
    case kReplacedByDirectory:
      return "it is a folder, not a file";
    case kReplacedBySpecial:
      return "it is a special file (such as a FIFO), not a regular file";
    default:
      return std::strerror(error);
  }
}

// The folder is opened before the file, to lock it; a folder that exists
// but cannot be read is a different problem from one that is missing.
std::string FolderProblemText(int error) {
  if (error == ENOENT || error == ENOTDIR) {
    return "cannot be created: its folder cannot be opened: " + ErrorName(error);
  }
  if (error == EACCES || error == EPERM) {
    return "cannot be used: its folder cannot be read (" + ErrorName(error) +
           "). The game reads the folder that holds its settings file, to keep one game at a "
           "time on the file; allow reading that folder (chmod u+r), or start the game in "
           "another one. Nothing has been written.";
  }
  return "cannot be used: its folder cannot be opened: " + ErrorName(error) +
         ". Nothing has been written.";
}

[[noreturn]] void StopStartUp(Program& program, const std::string& text) {
  program.platform.WriteErrorText(program.settingsFile.path + ": " + text + "\n");
  throw ProgramExit{kBadFileStatus};
}

// Only one program at a time may use a settings file: two would erase each
// other's scores at their next save. Where no lock can be had at all, the
// game goes on without one, as it did before there were locks.
void LockSettingsFile(Program& program) {
  SettingsFile& file = program.settingsFile;
  if (const int error = file.place.Open(file.path); error != 0) {
    StopStartUp(program, FolderProblemText(error));
  }
  const int error = file.place.Lock();
  if (error == EWOULDBLOCK) {
    StopStartUp(program,
                "is in use by another Molvex. Only one game at a time can use a settings "
                "file; close the other one first. The file has been left as it is.");
  }
  if (error != 0) {
    program.platform.WriteErrorText(file.path + ": cannot be locked (" + ErrorName(error) +
                                    "); another Molvex started on it could overwrite its "
                                    "scores.\n");
    // Without the lock, a temporary file beside it may be another game's save.
    return;
  }
  file.place.RemoveStaleTemporaries();
}

void CreateDefaultFile(Program& program) {
  const int error = program.settingsFile.place.Write(FormatDefaultSettingsFile());
  if (error != 0) StopStartUp(program, "cannot be created: " + ErrorName(error));
  program.keyBindings = KeyBindings{};
  program.settings = Settings{};
  program.layout.Follow(program.settings);
  program.highScores = HighScoreTable{};
}

void UseFileContents(Program& program, const std::string& bytes) {
  SettingsFileContents contents;
  SettingsFileProblem problem;
  std::vector<SettingsFileProblem> notes;
  if (!ParseSettingsFile(bytes, contents, problem, notes)) {
    StopStartUp(program, SettingsFileLineText(problem) + ". The file has been left as it is.");
  }
  for (const SettingsFileProblem& note : notes) {
    program.platform.WriteErrorText(program.settingsFile.path + ": " + SettingsFileLineText(note) +
                                    "\n");
  }
  program.keyBindings = contents.keyBindings;
  program.settings = contents.settings;
  program.layout.Follow(program.settings);
  program.highScores = contents.highScores;
}

}  // namespace

std::string TooLargeSettingsFileText() {
  return "is larger than " + std::to_string(kSettingsFileSizeLimit / 1024) +
         " KiB, so it is not a settings file of this program";
}

std::string SettingsFileLineText(const SettingsFileProblem& problem) {
  return "line " + std::to_string(problem.line) + ": " + problem.text;
}

void LoadSettingsFile(Program& program) {
  LockSettingsFile(program);
  const FileReadResult file = program.settingsFile.place.Read(kSettingsFileSizeLimit);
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
      StopStartUp(program, TooLargeSettingsFileText() + ". The file has been left as it is.");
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
  // Only a program that never loaded the file (a test) gets here without a
  // place; it takes the one the path names now.
  file.lastError = file.place.IsOpen() ? 0 : file.place.Open(file.path);
  if (file.lastError == 0) file.lastError = file.place.Write(FormatSettingsFile(contents));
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

void RemoveCreatedSettingsFile(Program& program) { program.settingsFile.place.RemoveCreated(); }

void ReleaseSettingsFile(Program& program) { program.settingsFile.place.Close(); }

}  // namespace molvex
