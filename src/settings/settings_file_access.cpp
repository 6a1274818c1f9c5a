#include "settings/settings_file_access.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/file_store.h"
#include "platform/platform.h"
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

[[noreturn]] void StopStartUp(const SettingsFile& file, Platform& platform,
                              const std::string& text) {
  platform.WriteErrorText(file.path + ": " + text + "\n");
  throw ProgramExit{kBadFileStatus};
}

// Only one program at a time may use a settings file: two would erase each
// other's scores at their next save. Where no lock can be had at all, the
// game goes on without one, as it did before there were locks.
void LockSettingsFile(SettingsFile& file, Platform& platform) {
  if (const int error = file.place.Open(file.path); error != 0) {
    StopStartUp(file, platform, FolderProblemText(error));
  }
  const int error = file.place.Lock();
  if (error == EWOULDBLOCK) {
    StopStartUp(file, platform,
                "is in use by another Molvex. Only one game at a time can use a settings "
                "file; close the other one first. The file has been left as it is.");
  }
  if (error != 0) {
    platform.WriteErrorText(file.path + ": cannot be locked (" + ErrorName(error) +
                            "); another Molvex started on it could overwrite its "
                            "scores.\n");
    // Without the lock, a temporary file beside it may be another game's save.
    return;
  }
  file.place.RemoveStaleTemporaries();
}

SettingsFileContents CreateDefaultFile(SettingsFile& file, Platform& platform) {
  const int error = file.place.Write(FormatDefaultSettingsFile());
  if (error != 0) StopStartUp(file, platform, "cannot be created: " + ErrorName(error));
  return SettingsFileContents{};
}

SettingsFileContents UseFileContents(const SettingsFile& file, Platform& platform,
                                     const std::string& bytes) {
  SettingsFileContents contents;
  SettingsFileProblem problem;
  std::vector<SettingsFileProblem> notes;
  if (!ParseSettingsFile(bytes, contents, problem, notes)) {
    StopStartUp(file, platform,
                SettingsFileLineText(problem) + ". The file has been left as it is.");
  }
  for (const SettingsFileProblem& note : notes) {
    platform.WriteErrorText(file.path + ": " + SettingsFileLineText(note) + "\n");
  }
  return contents;
}

}  // namespace

std::string TooLargeSettingsFileText() {
  return "is larger than " + std::to_string(kSettingsFileSizeLimit / 1024) +
         " KiB, so it is not a settings file of this program";
}

std::string SettingsFileLineText(const SettingsFileProblem& problem) {
  return "line " + std::to_string(problem.line) + ": " + problem.text;
}

SettingsFileContents LoadSettingsFile(SettingsFile& file, Platform& platform) {
  LockSettingsFile(file, platform);
  const FileReadResult read = file.place.Read(kSettingsFileSizeLimit);
  switch (read.status) {
    case FileReadResult::Missing:
      return CreateDefaultFile(file, platform);
    case FileReadResult::Unreadable:
      // Writing the defaults over a file we cannot read would lose the
      // player's scores; stop instead.
      StopStartUp(
          file, platform,
          "cannot be read: " + ErrorName(read.error) + ". The file has been left as it is.");
    case FileReadResult::TooLarge:
      StopStartUp(file, platform,
                  TooLargeSettingsFileText() + ". The file has been left as it is.");
    case FileReadResult::Ok:
      break;
  }
  return UseFileContents(file, platform, read.bytes);
}

void SaveSettingsFile(SettingsFile& file, const SettingsFileContents& contents) {
  // A failed save keeps the values in memory in force; the next save and the
  // one at exit try again.
  // Only a program that never loaded the file (a test) gets here without a
  // place; it takes the one the path names now.
  file.lastError = file.place.IsOpen() ? 0 : file.place.Open(file.path);
  if (file.lastError == 0) file.lastError = file.place.Write(FormatSettingsFile(contents));
  file.savePending = file.lastError != 0;
}

void CloseSettingsFile(SettingsFile& file, const SettingsFileContents& contents,
                       Platform& platform) {
  if (!file.savePending) return;
  SaveSettingsFile(file, contents);
  if (!file.savePending) return;
  platform.WriteErrorText(file.path + ": the settings and top-ten tables could not be saved: " +
                          ErrorName(file.lastError) + "\n");
  // The error number is the exit status; one that would not survive the trip
  // through an exit status still has to read as a failure.
  throw ProgramExit{file.lastError > 0 && file.lastError < 256 ? file.lastError : 1};
}

void RemoveCreatedSettingsFile(SettingsFile& file) { file.place.RemoveCreated(); }

void ReleaseSettingsFile(SettingsFile& file) { file.place.Close(); }

}  // namespace molvex
