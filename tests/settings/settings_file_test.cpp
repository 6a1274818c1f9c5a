/*
 * Checks the settings file on disk: LoadSettingsFile at start-up, SaveSettingsFile during play and
 * CloseSettingsFile at exit, which share the path, store, savePending and lastError in
 * settingsFile. A load either returns contents for UseStoredSettings or reports an error and
 * throws ProgramExit. A failed save only records itself; the close tries again and throws if it
 * still fails. Tests load before they save, as a running game does. The last two tests put a
 * FakeFileStore in place to produce errors on demand, and the others work on real folders.
 */
#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/file_store.h"
#include "settings/settings_file_access.h"
#include "support/fake_file_store.h"
#include "support/files.h"
#include "support/ordinary_user.h"
#include "support/test_program.h"

namespace molvex {
namespace {

using test::kDefaultSettingsFile;
using test::ReadBytes;
using test::WriteBytes;

namespace fs = std::filesystem;

// Runs LoadSettingsFile; returns the exit status it ended with, or -1.
int LoadStatus(TestProgram& test) {
  // When the load throws, UseStoredSettings is not reached and the program keeps its earlier
  // values. -1 cannot be mistaken for a failure, since the tests expect those to be above 0.
  try {
    test.program.UseStoredSettings(
        LoadSettingsFile(test.program.settingsFile, test.program.platform));
  } catch (const ProgramExit& exit) {
    return exit.status;
  }
  return -1;
}

TEST(SettingsFile, MissingFileIsCreatedWithTheDefaults) {
  TestProgram test;
  // Values unlike the defaults, so the checks below show that the load replaced them and did not
  // just leave them alone.
  test.program.settings.lockDelay = 7;
  test.program.highScores.Row(4).score = 99;
  EXPECT_EQ(LoadStatus(test), -1);
  EXPECT_EQ(ReadBytes(test.SettingsPath()), kDefaultSettingsFile);
  EXPECT_EQ(test.program.settings.lockDelay, 40);
  EXPECT_EQ(test.program.keyBindings.quickDrop, ' ');
  EXPECT_EQ(test.program.highScores.Row(4), HighScoreEntry{});
  EXPECT_EQ(test.platform.ErrorText(), "");

  // That file loads again as it is.
  TestProgram again;
  WriteBytes(again.SettingsPath(), kDefaultSettingsFile);
  EXPECT_EQ(LoadStatus(again), -1);
  EXPECT_EQ(ReadBytes(again.SettingsPath()), kDefaultSettingsFile);
}

TEST(SettingsFile, SaveAndLoadRoundTrip) {
  TestProgram test;
  test.program.UseStoredSettings(
      LoadSettingsFile(test.program.settingsFile, test.program.platform));
  test.program.keyBindings.moveLeft = 'a';
  test.program.settings.gameType = 1;
  test.program.settings.lockDelay = 12;
  test.program.highScores.Row(1) = {"Top player", 123456, 78};
  test.program.highScores.Row(11) = {"Wide well", 5000, 3};
  SaveSettingsFile(test.program.settingsFile, test.program.StoredSettings());
  EXPECT_FALSE(test.program.settingsFile.savePending);
  const std::string saved = ReadBytes(test.SettingsPath());
  EXPECT_EQ(saved.substr(0, 3), "a\r\n");
  // Name, score and count stand on three lines in that order, each closed by \r\n.
  EXPECT_NE(saved.find("\r\nTop player\r\n123456\r\n78\r\n"), std::string::npos);

  TestProgram loaded;
  WriteBytes(loaded.SettingsPath(), saved);
  loaded.program.UseStoredSettings(
      LoadSettingsFile(loaded.program.settingsFile, loaded.program.platform));
  EXPECT_EQ(loaded.program.keyBindings.moveLeft, 'a');
  EXPECT_EQ(loaded.program.settings.lockDelay, 12);
  // The file holds no column number; this is what the layout has become once UseStoredSettings has
  // applied the loaded game type.
  EXPECT_EQ(loaded.program.layout.rightColumn, 13);
  for (int row = 1; row <= HighScoreTable::kRows; ++row) {
    EXPECT_EQ(loaded.program.highScores.Row(row), test.program.highScores.Row(row)) << row;
  }
}

TEST(SettingsFile, BadFilesStopStartUpAndAreLeftAlone) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* mentions;
  };
  // Made of well-formed rows, so that the size, not a bad line, is what the error has to name.
  std::string huge = kDefaultSettingsFile;
  while (huge.size() < 2 * 1024 * 1024) huge += "Name\r\n1\r\n1\r\n";
  // Each refusal has to name the file and the problem and leave the bytes as they were, so the
  // player can still mend them. 400 is beyond the lock delay's range, which ends at 61. The binary
  // text is given its length, 16, because it has zeros in it.
  const Case cases[] = {
      {"letters in a number line", "j\r\nl\r\nk\r\nx\r\n \r\n,\r\nn\r\n0\r\nSolid\r\n", "line 9"},
      {"a value out of range",
       "j\r\nl\r\nk\r\nx\r\n \r\n,\r\nn\r\n0\r\n0\r\n0\r\n0\r\n3\r\n400\r\n1\r\n", "line 13"},
      {"an empty key line", "j\r\n\r\nk\r\n", "line 2"},
      {"a file of megabytes", huge, "larger"},
      {"binary bytes", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "Quick Drop"},
  };
  for (const Case& c : cases) {
    TestProgram test;
    WriteBytes(test.SettingsPath(), c.bytes);
    EXPECT_GT(LoadStatus(test), 0) << c.what;
    EXPECT_EQ(ReadBytes(test.SettingsPath()), c.bytes) << c.what;
    const std::string& error = test.platform.ErrorText();
    EXPECT_NE(error.find(test.SettingsPath()), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.what << ": " << error;
  }
}

TEST(SettingsFile, UnreadableFileIsAnErrorNotAReasonToStartAfresh) {
  TestProgram test;
  // Even root cannot read a directory as a file.
  fs::create_directory(test.SettingsPath());
  // If a failed read were taken for a missing file, start-up would go on to write defaults in
  // place of settings that exist. The load has to stop instead.
  EXPECT_GT(LoadStatus(test), 0);
  EXPECT_TRUE(fs::is_directory(test.SettingsPath()));
  EXPECT_NE(test.platform.ErrorText().find("cannot be read"), std::string::npos);
}

TEST(SettingsFile, FileThatCannotBeCreatedStopsStartUp) {
  TestProgram test;
  test.program.settingsFile.path = test.Directory() + "/no such folder/HIGH.MLV";
  EXPECT_GT(LoadStatus(test), 0);
  EXPECT_NE(test.platform.ErrorText().find("cannot be created"), std::string::npos);
}

// A folder that can be entered and written but not listed (mode 0311), with
// a file in it the player can read and write: the message says what stands
// in the way, and nothing is written.
TEST(SettingsFile, FolderThatCannotBeListedIsNamedAsTheProblem) {
  TestProgram test;
  WriteBytes(test.SettingsPath(), kDefaultSettingsFile);
  fs::permissions(test.Directory(), static_cast<fs::perms>(0311));
  // Run as an ordinary user because mode bits do not hold root back. The callback answers with a
  // number for the check that failed: 1 the load did not stop, 2 it blamed the creation of the
  // file, 3 it did not name the folder; 0 means all held.
  const int result = test::RunAsOrdinaryUser({test.Directory(), test.SettingsPath()}, [&] {
    if (LoadStatus(test) <= 0) return 1;
    const std::string& error = test.platform.ErrorText();
    if (error.find("cannot be created") != std::string::npos) return 2;
    return error.find("its folder cannot be read") != std::string::npos ? 0 : 3;
  });
  // Done before the skip and the checks, so the folder is usable again on either path; the listing
  // below needs the read right.
  fs::permissions(test.Directory(), static_cast<fs::perms>(0700));
  if (result == -1) GTEST_SKIP() << "cannot switch to an ordinary user here";
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadBytes(test.SettingsPath()), kDefaultSettingsFile);
  // One entry, the settings file itself: no temporary file was left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(test.Directory()), fs::directory_iterator()), 1);
}

TEST(SettingsFile, FailedSaveIsRetriedAndReportedAtExit) {
  TestProgram test;
  test.program.UseStoredSettings(
      LoadSettingsFile(test.program.settingsFile, test.program.platform));
  // While the game runs, a folder takes the file's name.
  fs::remove(test.SettingsPath());
  fs::create_directory(test.SettingsPath());
  test.program.settings.soundOn = 0;
  SaveSettingsFile(test.program.settingsFile, test.program.StoredSettings());
  // A failed save during play neither throws nor prints. It sets savePending and lastError, and
  // the changed value stays in memory for a later try.
  EXPECT_TRUE(test.program.settingsFile.savePending);
  EXPECT_EQ(test.program.settingsFile.lastError, StoreError::ReplacedByDirectory);
  EXPECT_EQ(test.program.settings.soundOn, 0);
  EXPECT_EQ(test.platform.ErrorText(), "");

  // Still failing at exit: the error number becomes the exit status.
  try {
    CloseSettingsFile(test.program.settingsFile, test.program.StoredSettings(),
                      test.program.platform);
    // FAIL returns from the test and does not throw, so the catch below cannot hide it.
    FAIL() << "the close did not fail";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, StoreErrorExitStatus(test.program.settingsFile.lastError));
  }
  const std::string& error = test.platform.ErrorText();
  EXPECT_NE(error.find(test.SettingsPath() + ": "), std::string::npos) << error;
  EXPECT_NE(error.find("a folder"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_directory(test.SettingsPath()));

  // Once the save can succeed, the close writes the values still pending.
  fs::remove(test.SettingsPath());
  CloseSettingsFile(test.program.settingsFile, test.program.StoredSettings(),
                    test.program.platform);
  EXPECT_FALSE(test.program.settingsFile.savePending);
  const std::string bytes = ReadBytes(test.SettingsPath());
  // The sound setting is the last of the fourteen lines and takes 3 bytes with its line end. All
  // before it must match the defaults, and those 3 must hold the changed value.
  EXPECT_EQ(bytes.substr(0, kDefaultSettingsFile.size() - 3),
            kDefaultSettingsFile.substr(0, kDefaultSettingsFile.size() - 3));
  EXPECT_EQ(bytes.substr(kDefaultSettingsFile.size() - 3, 3), "0\r\n");
}

// A file an older game wrote: bytes 9, 126, 200 and 233 in names, Esc bound
// to Quick Drop, the DOS end-of-file mark. The game starts, each odd line is
// named on standard error, and a save changes nothing but the Esc line and
// the mark.
TEST(SettingsFile, OlderFileLoadsWithNotesAndSavesAsItWasRead) {
  // The Quick Drop line is left out between keys and rest, so the same parts build both the file
  // read, with Esc there, and the file expected, with a space.
  const std::string keys = "j\r\nl\r\nk\r\nx\r\n";
  const std::string rest = ",\r\nn\r\n0\r\n0\r\n0\r\n0\r\n3\r\n40\r\n1\r\n";
  std::string rows;
  const char* names[] = {"Tab\there", "~tilde~", "\xc8ve", "Ren\xe9"};
  for (int row = 1; row <= HighScoreTable::kRows; ++row) {
    std::string name = "P";
    name += std::to_string(row);
    if (row <= 4) name = names[row - 1];
    rows += name;
    rows += "\r\n";
    rows += std::to_string(1000 - row);
    rows += "\r\n";
    rows += std::to_string(row);
    rows += "\r\n";
  }
  TestProgram test;
  WriteBytes(test.SettingsPath(), keys + "\x1b\r\n" + rest + rows + "\x1a");
  ASSERT_EQ(LoadStatus(test), -1) << test.platform.ErrorText();
  const std::string& notes = test.platform.ErrorText();
  for (const char* line : {"line 5:", "line 15:", "line 18:", "line 21:", "line 24:"}) {
    EXPECT_NE(notes.find(test.SettingsPath() + ": " + line), std::string::npos) << line << notes;
  }
  EXPECT_EQ(test.program.keyBindings.quickDrop, ' ');
  EXPECT_EQ(test.program.highScores.Row(4).name, "Ren\xe9");

  SaveSettingsFile(test.program.settingsFile, test.program.StoredSettings());
  EXPECT_EQ(ReadBytes(test.SettingsPath()), keys + " \r\n" + rest + rows);
}

TEST(SettingsFile, ASecondProgramOnTheSameFileIsRefusedAndChangesNothing) {
  TestProgram first;
  first.program.UseStoredSettings(
      LoadSettingsFile(first.program.settingsFile, first.program.platform));
  first.program.highScores.Row(1) = {"First", 500, 5};
  SaveSettingsFile(first.program.settingsFile, first.program.StoredSettings());
  const std::string saved = ReadBytes(first.SettingsPath());

  TestProgram second;
  // Both programs now have the same path, and the first still holds the file from its load.
  second.program.settingsFile.path = first.SettingsPath();
  EXPECT_GT(LoadStatus(second), 0);
  EXPECT_NE(second.platform.ErrorText().find("in use by another Molvex"), std::string::npos)
      << second.platform.ErrorText();
  EXPECT_EQ(ReadBytes(first.SettingsPath()), saved);

  // The first one saves on as before.
  first.program.settings.soundOn = 0;
  SaveSettingsFile(first.program.settingsFile, first.program.StoredSettings());
  EXPECT_FALSE(first.program.settingsFile.savePending);
  EXPECT_NE(ReadBytes(first.SettingsPath()), saved);
}

TEST(SettingsFile, StartUpRemovesTheTemporaryFilesOfAKilledSave) {
  TestProgram test;
  WriteBytes(test.SettingsPath(), kDefaultSettingsFile);
  // The two names begin alike, but just the one with numbers after .tmp is to be removed; the
  // other has to stay although it is as old.
  const std::string stale = test.Directory() + "/.HIGH.MLV.tmp31337-0";
  const std::string other = test.Directory() + "/.HIGH.MLV.tmp.keep";
  WriteBytes(stale, "half a sa");
  WriteBytes(other, "not ours");
  // The killed run was an hour ago.
  for (const std::string& path : {stale, other}) {
    // Both get the same age, so the name is what decides between them.
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
  }
  ASSERT_EQ(LoadStatus(test), -1);
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(other));
  EXPECT_EQ(ReadBytes(test.SettingsPath()), kDefaultSettingsFile);
}

TEST(SettingsFile, ALinkPutInPlaceOfTheFileAfterStartIsNeverWrittenThrough) {
  TestProgram test;
  test.program.UseStoredSettings(
      LoadSettingsFile(test.program.settingsFile, test.program.platform));
  const std::string victim = test.Directory() + "/victim";
  WriteBytes(victim, "the player's other file");
  fs::remove(test.SettingsPath());
  std::error_code noLinks;
  // This form reports through noLinks and does not throw, so a system that refuses links leads to
  // a skip, not a failure.
  fs::create_symlink(victim, test.SettingsPath(), noLinks);
  if (noLinks) GTEST_SKIP() << "this system makes no links here: " << noLinks.message();
  test.program.settings.soundOn = 0;
  SaveSettingsFile(test.program.settingsFile, test.program.StoredSettings());
  // The save has to fail and stay pending: neither the file behind the link nor the link itself
  // may change.
  EXPECT_TRUE(test.program.settingsFile.savePending);
  EXPECT_EQ(ReadBytes(victim), "the player's other file");
  EXPECT_TRUE(fs::is_symlink(test.SettingsPath()));
}

// What the game makes of each failure a store can report, through a store
// that fails on demand: the same words and exit statuses on every system.
TEST(SettingsFile, EveryStoreErrorHasItsWordsAndExitStatus) {
  struct Case {
    StoreError error;
    const char* words;
    int status;
  };
  // The statuses are written out as numbers, so they do not follow the error numbers of the system
  // the test runs on.
  const Case cases[] = {
      {StoreError::Missing, "No such file or directory", 2},
      {StoreError::NoFolder, "a part of its path is not a folder", 20},
      {StoreError::NotPermitted, "Permission denied", 13},
      {StoreError::ReadOnlyDisk, "Read-only file system", 30},
      {StoreError::DiskFull, "No space left on device", 28},
      {StoreError::OpenElsewhere, "another program has it open", 16},
      {StoreError::ReplacedByLink, "a link has been put in its place", 40},
      {StoreError::ReplacedByDirectory, "it is a folder, not a file", 21},
      {StoreError::ReplacedBySpecial, "it is a special file", 19},
      {StoreError::Failed, "Input/output error", 5},
  };
  for (const Case& c : cases) {
    TestProgram test;
    auto store = std::make_unique<test::FakeFileStore>();
    // Taken before the move: the object stays where it is and settingsFile owns it from then on,
    // so disk stays valid as long as the store is kept.
    test::FakeFileStore& disk = *store;
    test.program.settingsFile.store = std::move(store);
    disk.file = kDefaultSettingsFile;
    ASSERT_EQ(LoadStatus(test), -1) << test.platform.ErrorText();
    // Set after the load, which has to succeed first.
    disk.writeError = c.error;
    test.program.settings.soundOn = 0;
    SaveSettingsFile(test.program.settingsFile, test.program.StoredSettings());
    EXPECT_TRUE(test.program.settingsFile.savePending) << c.words;
    // Stays 0 if the close returns without throwing, which no case expects.
    int status = 0;
    try {
      CloseSettingsFile(test.program.settingsFile, test.program.StoredSettings(),
                        test.program.platform);
    } catch (const ProgramExit& exit) {
      status = exit.status;
    }
    EXPECT_EQ(status, c.status) << c.words;
    // One try by the save and one by the close; the load wrote nothing because the file was there.
    EXPECT_EQ(disk.writes, 2) << c.words;
    EXPECT_EQ(disk.file, kDefaultSettingsFile) << c.words;
    EXPECT_NE(test.platform.ErrorText().find(std::string("could not be saved: ") + c.words),
              std::string::npos)
        << test.platform.ErrorText();
  }
}

// A lock held elsewhere stops the start-up before anything is read or
// written; a file system without locks only draws a warning.
TEST(SettingsFile, LockErrorsStopOrWarn) {
  TestProgram held;
  auto heldStore = std::make_unique<test::FakeFileStore>();
  heldStore->lockError = StoreError::InUse;
  // This text is no valid settings file, so if it were read before the lock was tried, the message
  // would be about a line, not about the lock.
  heldStore->file = "not read";
  test::FakeFileStore& heldDisk = *heldStore;
  held.program.settingsFile.store = std::move(heldStore);
  EXPECT_EQ(LoadStatus(held), 2);
  EXPECT_NE(held.platform.ErrorText().find("in use by another Molvex"), std::string::npos);
  EXPECT_EQ(heldDisk.writes, 0);

  TestProgram unlocked;
  auto bareStore = std::make_unique<test::FakeFileStore>();
  // No file is set, so that going on after the warning shows as the default file being created.
  bareStore->lockError = StoreError::NoLocks;
  test::FakeFileStore& bareDisk = *bareStore;
  unlocked.program.settingsFile.store = std::move(bareStore);
  EXPECT_EQ(LoadStatus(unlocked), -1);
  EXPECT_NE(
      unlocked.platform.ErrorText().find("cannot be locked (the file system offers no locks)"),
      std::string::npos)
      << unlocked.platform.ErrorText();
  EXPECT_EQ(bareDisk.file, kDefaultSettingsFile);
}

}  // namespace
}  // namespace molvex
