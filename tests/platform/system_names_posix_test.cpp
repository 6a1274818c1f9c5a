// Paths and advice in messages, as a POSIX system writes them; the Windows
// build has the same tests with its own (system_names_win32_test.cpp).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "headless/runner.h"
#include "platform/file_store.h"
#include "platform/os/file_path.h"
#include "settings/settings_file_access.h"
#include "support/fake_file_store.h"
#include "support/temporary_directory.h"
#include "support/test_program.h"

namespace molvex {
namespace {

namespace fs = std::filesystem;

TEST(SystemNames, PathInFolderUsesTheSystemsSeparatorOnce) {
  const struct {
    const char* folder;
    const char* path;
  } cases[] = {
      {"/home/ann/games", "/home/ann/games/HIGH.MLV"},
      {"/home/ann/games/", "/home/ann/games/HIGH.MLV"},
      {"/", "/HIGH.MLV"},
      {"saves", "saves/HIGH.MLV"},
      {".", "./HIGH.MLV"},
      {"", "HIGH.MLV"},
      // A backslash is a letter of a POSIX name, not a separator.
      {"C:\\Games\\", "C:\\Games\\/HIGH.MLV"},
  };
  for (const auto& c : cases) EXPECT_EQ(PathInFolder(c.folder, "HIGH.MLV"), c.path) << c.folder;
}

// The runner names the file it could not use as the folder given, joined
// to HIGH.MLV.
TEST(SystemNames, RunnerNamesItsSettingsFileInTheFolderGiven) {
  test::TemporaryDirectory dir("molvex-test");
  fs::create_directory(dir.Path() + "/HIGH.MLV");
  RunnerOptions options;
  options.directory = dir.Path() + "/";
  std::istringstream in;
  std::ostringstream out, err;
  EXPECT_EQ(RunHeadless(options, in, out, err), 2);
  EXPECT_EQ(err.str(), dir.Path() +
                           "/HIGH.MLV: cannot be read: it is a folder, not a file. The file has "
                           "been left as it is.\n");
}

// The Linux words, which the advice of these messages has always had.
TEST(SystemNames, StoreAdviceNamesThisSystemsTools) {
  TestProgram test;
  auto store = std::make_unique<test::FakeFileStore>();
  store->openError = StoreError::NotPermitted;
  test.program.settingsFile.store = std::move(store);
  EXPECT_THROW(LoadSettingsFile(test.program.settingsFile, test.program.platform), ProgramExit);
  EXPECT_EQ(test.platform.ErrorText(),
            test.SettingsPath() +
                ": cannot be used: its folder cannot be read (Permission denied). The game reads "
                "the folder that holds its settings file, to keep one game at a time on the "
                "file; allow reading that folder (chmod u+r), or start the game in another one. "
                "Nothing has been written.\n");
  EXPECT_EQ(StoreErrorText(StoreError::ReplacedBySpecial),
            "it is a special file (such as a FIFO), not a regular file");
}

}  // namespace
}  // namespace molvex
