/*
 * Holds two readers of a settings file to one verdict: the start-up, which loads it from disk and
 * leaves by ProgramExit when it refuses, and SettingsFileRefusal, which takes the bytes alone and
 * returns the reason, empty on acceptance. The table also states the expected verdict, so agreeing
 * on a wrong one fails too.
 */
#include "shell/settings_file_check.h"

#include <gtest/gtest.h>

#include <string>

#include "settings/settings_file.h"
#include "settings/settings_file_access.h"
#include "support/files.h"
#include "support/test_program.h"

namespace molvex {
namespace {

using test::kDefaultSettingsFile;

// The page's Load must take exactly the files the start-up loads, and refuse
// the others with the start-up's words: each file is given to both.
TEST(SettingsFileCheck, TakesAndRefusesWhatTheStartUpDoes) {
  std::string rows;
  for (int row = 1; row <= 20; ++row) rows += "P\r\n" + std::to_string(100 - row) + "\r\n1\r\n";
  std::string nulInName = kDefaultSettingsFile + rows;
  // The length 3 is needed, as the literal would otherwise end at its NUL. The first row's P,
  // right after the defaults, is what gets replaced.
  nulInName.replace(kDefaultSettingsFile.size(), 1, std::string("N\0l", 3));
  std::string huge = kDefaultSettingsFile;
  while (huge.size() <= kSettingsFileSizeLimit) huge += "Name\r\n1\r\n1\r\n";
  struct Case {
    const char* what;
    std::string bytes;
    bool taken;
  };
  // In the end mark case, substr(13) skips four key lines of three bytes and the space, so the
  // escape byte becomes the fifth key.
  const Case cases[] = {
      {"the defaults", kDefaultSettingsFile, true},
      {"a NUL byte in a name", nulInName, true},
      {"an unbindable key and the DOS end mark",
       "j\r\nl\r\nk\r\nx\r\n\x1b" + kDefaultSettingsFile.substr(13) + "\x1a", true},
      {"letters in a number line", "j\r\nl\r\nk\r\nx\r\n \r\n,\r\nn\r\n0\r\nSolid\r\n", false},
      {"an empty key line", "j\r\n\r\nk\r\n", false},
      {"binary bytes", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), false},
      {"nothing at all", "", false},
      {"a file over the size limit", huge, false},
  };
  for (const Case& c : cases) {
    TestProgram startUp;
    test::WriteBytes(startUp.SettingsPath(), c.bytes);
    bool loaded = true;
    try {
      startUp.program.UseStoredSettings(
          LoadSettingsFile(startUp.program.settingsFile, startUp.program.platform));
    } catch (const ProgramExit&) {
      loaded = false;
    }
    const std::string refusal = SettingsFileRefusal(c.bytes);
    EXPECT_EQ(loaded, c.taken) << c.what << ": " << startUp.platform.ErrorText();
    EXPECT_EQ(refusal.empty(), c.taken) << c.what << ": " << refusal;
    if (!c.taken) {
      // The start-up wraps the bare refusal in the path and a closing sentence.
      EXPECT_EQ(startUp.platform.ErrorText(),
                startUp.SettingsPath() + ": " + refusal + ". The file has been left as it is.\n")
          << c.what;
    }
  }
}

}  // namespace
}  // namespace molvex
