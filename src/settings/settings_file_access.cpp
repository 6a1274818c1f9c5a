#include "settings/settings_file_access.h"

#include <string>
#include <vector>

#include "platform/file_store.h"
#include "platform/platform.h"
#include "settings/settings_file_format.h"

namespace molvex {

namespace {

// Exit status for a settings file that stops start-up.
constexpr int kBadFileStatus = 2;

std::string ErrorName(StoreError error) { return StoreErrorText(error); }

// The folder is opened before the file, to lock it; a folder that exists
// but cannot be read is a different problem from one that is missing.
std::string FolderProblemText(StoreError error) {
  if (error == StoreError::Missing || error == StoreError::NoFolder) {
    return "cannot be created: its folder cannot be opened: " + ErrorName(error);
  }
  if (error == StoreError::NotPermitted) {
    return "cannot be used: its folder cannot be read (" + ErrorName(error) +
           "). The game reads the folder that holds its settings file, to keep one game at a "
           "time on the file; allow reading that folder (" +
           FolderReadingAdvice() + "), or start the game in another one. Nothing has been written.";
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
  if (const StoreError error = file.store->Open(file.path); error != StoreError::None) {
    StopStartUp(file, platform, FolderProblemText(error));
  }
  const StoreError error = file.store->Lock();
  if (error == StoreError::InUse) {
    StopStartUp(file, platform,
                "is in use by another Molvex. Only one game at a time can use a settings "
                "file; close the other one first. The file has been left as it is.");
  }
  if (error != StoreError::None) {
    platform.WriteErrorText(file.path + ": cannot be locked (" + ErrorName(error) +
                            "); another Molvex started on it could overwrite its "
                            "scores.\n");
    // Without the lock, a temporary file beside it may be another game's save.
    return;
  }
  file.store->RemoveStaleTemporaries();
}

SettingsFileContents CreateDefaultFile(SettingsFile& file, Platform& platform) {
  const StoreError error = file.store->Write(FormatDefaultSettingsFile());
  if (error != StoreError::None) {
    StopStartUp(file, platform, "cannot be created: " + ErrorName(error));
  }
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
  const FileReadResult read = file.store->Read(kSettingsFileSizeLimit);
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
  file.lastError = file.store->IsOpen() ? StoreError::None : file.store->Open(file.path);
  if (file.lastError == StoreError::None) {
    file.lastError = file.store->Write(FormatSettingsFile(contents));
  }
  file.savePending = file.lastError != StoreError::None;
}

void CloseSettingsFile(SettingsFile& file, const SettingsFileContents& contents,
                       Platform& platform) {
  if (!file.savePending) return;
  SaveSettingsFile(file, contents);
  if (!file.savePending) return;
  platform.WriteErrorText(file.path + ": the settings and top-ten tables could not be saved: " +
                          ErrorName(file.lastError) + "\n");
  throw ProgramExit{StoreErrorExitStatus(file.lastError)};
}

void RemoveCreatedSettingsFile(SettingsFile& file) { file.store->RemoveCreated(); }

void ReleaseSettingsFile(SettingsFile& file) { file.store->Close(); }

}  // namespace molvex
