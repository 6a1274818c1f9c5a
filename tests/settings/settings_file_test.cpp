#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/test_program.h"

namespace molvex {
namespace {

namespace fs = std::filesystem;

const std::string kDefaultFile =
    "j\r\nl\r\nk\r\nx\r\n \r\n,\r\nn\r\n0\r\n0\r\n0\r\n0\r\n3\r\n40\r\n1\r\n";

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Runs LoadSettingsFile; returns the exit status it ended with, or -1.
int LoadStatus(TestProgram& test) {
  try {
    LoadSettingsFile(test.program);
  } catch (const ProgramExit& exit) {
    return exit.status;
  }
  return -1;
}

TEST(SettingsFile, MissingFileIsCreatedWithTheDefaults) {
  TestProgram test;
  test.program.settings.lockDelay = 7;
  test.program.highScores.Row(4).score = 99;
  EXPECT_EQ(LoadStatus(test), -1);
  EXPECT_EQ(ReadBytes(test.SettingsPath()), kDefaultFile);
  EXPECT_EQ(test.program.settings.lockDelay, 40);
  EXPECT_EQ(test.program.keyBindings.quickDrop, ' ');
  EXPECT_EQ(test.program.highScores.Row(4), HighScoreEntry{});
  EXPECT_EQ(test.platform.ErrorText(), "");

  // That file loads again as it is.
  TestProgram again;
  WriteBytes(again.SettingsPath(), kDefaultFile);
  EXPECT_EQ(LoadStatus(again), -1);
  EXPECT_EQ(ReadBytes(again.SettingsPath()), kDefaultFile);
}

TEST(SettingsFile, SaveAndLoadRoundTrip) {
  TestProgram test;
  LoadSettingsFile(test.program);
  test.program.keyBindings.moveLeft = 'a';
  test.program.settings.gameType = 1;
  test.program.settings.lockDelay = 12;
  test.program.highScores.Row(1) = {"Top player", 123456, 78};
  test.program.highScores.Row(11) = {"Wide well", 5000, 3};
  SaveSettingsFile(test.program);
  EXPECT_FALSE(test.program.settingsFile.savePending);
  const std::string saved = ReadBytes(test.SettingsPath());
  EXPECT_EQ(saved.substr(0, 3), "a\r\n");
  EXPECT_NE(saved.find("\r\nTop player\r\n123456\r\n78\r\n"), std::string::npos);

  TestProgram loaded;
  WriteBytes(loaded.SettingsPath(), saved);
  LoadSettingsFile(loaded.program);
  EXPECT_EQ(loaded.program.keyBindings.moveLeft, 'a');
  EXPECT_EQ(loaded.program.settings.lockDelay, 12);
  EXPECT_EQ(loaded.program.settings.rightColumn, 13);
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
  std::string huge = kDefaultFile;
  while (huge.size() < 2 * 1024 * 1024) huge += "Name\r\n1\r\n1\r\n";
  const Case cases[] = {
      {"letters in a number line", "j\r\nl\r\nk\r\nx\r\n \r\n,\r\nn\r\n0\r\nSolid\r\n", "line 9"},
      {"a value out of range",
       "j\r\nl\r\nk\r\nx\r\n \r\n,\r\nn\r\n0\r\n0\r\n0\r\n0\r\n3\r\n400\r\n1\r\n", "line 13"},
      {"an empty key line", "j\r\n\r\nk\r\n", "line 2"},
      {"a file of megabytes", huge, "larger"},
      {"binary bytes", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "line 1"},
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

TEST(SettingsFile, FailedSaveIsRetriedAndReportedAtExit) {
  TestProgram test;
  LoadSettingsFile(test.program);
  const std::string folder = test.Directory() + "/later";
  test.program.settingsFile.path = folder + "/HIGH.MLV";
  test.program.settings.soundOn = 0;
  SaveSettingsFile(test.program);
  EXPECT_TRUE(test.program.settingsFile.savePending);
  EXPECT_NE(test.program.settingsFile.lastError, 0);
  EXPECT_EQ(test.program.settings.soundOn, 0);
  EXPECT_EQ(test.platform.ErrorText(), "");

  // Still failing at exit: the error number becomes the exit status.
  try {
    CloseSettingsFile(test.program);
    FAIL() << "the close did not fail";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, test.program.settingsFile.lastError);
  }
  EXPECT_NE(test.platform.ErrorText().find(folder), std::string::npos);

  // Once the save can succeed, the close writes the values still pending.
  fs::create_directory(folder);
  CloseSettingsFile(test.program);
  EXPECT_FALSE(test.program.settingsFile.savePending);
  const std::string bytes = ReadBytes(test.program.settingsFile.path);
  EXPECT_EQ(bytes.substr(0, kDefaultFile.size() - 3),
            kDefaultFile.substr(0, kDefaultFile.size() - 3));
  EXPECT_EQ(bytes.substr(kDefaultFile.size() - 3, 3), "0\r\n");
}

}  // namespace
}  // namespace molvex
