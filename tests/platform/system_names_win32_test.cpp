// Paths and advice in messages, as Windows writes them; the POSIX build has
// the same tests with its own (system_names_posix_test.cpp).

#include <gtest/gtest.h>

#include <algorithm>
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
      {"C:\\Games\\Molvex", "C:\\Games\\Molvex\\HIGH.MLV"},
      {"C:\\Games\\Molvex\\", "C:\\Games\\Molvex\\HIGH.MLV"},
      {"C:/Games/Molvex/", "C:\\Games\\Molvex\\HIGH.MLV"},
      {"Z:\\tmp/run/mnt", "Z:\\tmp\\run\\mnt\\HIGH.MLV"},
      {"C:\\", "C:\\HIGH.MLV"},
      {"C:", "C:HIGH.MLV"},
      {"\\\\server\\share", "\\\\server\\share\\HIGH.MLV"},
      {"saves", "saves\\HIGH.MLV"},
      {".", ".\\HIGH.MLV"},
      {"", "HIGH.MLV"},
  };
  for (const auto& c : cases) EXPECT_EQ(PathInFolder(c.folder, "HIGH.MLV"), c.path) << c.folder;
}

// The runner names the file it could not use in Windows' own form, however
// the folder was written.
TEST(SystemNames, RunnerNamesItsSettingsFileInTheFolderGiven) {
  test::TemporaryDirectory dir("molvex-test");
  fs::create_directory(fs::path(dir.Path()) / "HIGH.MLV");
  std::string folder = dir.Path(), windowsFolder = dir.Path();
  std::replace(folder.begin(), folder.end(), '\\', '/');
  std::replace(windowsFolder.begin(), windowsFolder.end(), '/', '\\');
  RunnerOptions options;
  options.directory = folder;
  std::istringstream in;
  std::ostringstream out, err;
  EXPECT_EQ(RunHeadless(options, in, out, err), 2);
  EXPECT_EQ(err.str(), windowsFolder +
                           "\\HIGH.MLV: cannot be read: it is a folder, not a file. The file has "
                           "been left as it is.\n");
}

// Windows players get Windows' way to let a folder be read, and the kind
// of special file Windows has; the words around them are the Linux ones.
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
                "file; allow reading that folder (its Properties, Security tab), or start the "
                "game in another one. Nothing has been written.\n");
  EXPECT_EQ(StoreErrorText(StoreError::ReplacedBySpecial),
            "it is a special file (such as a device), not a regular file");
}

}  // namespace
}  // namespace molvex
