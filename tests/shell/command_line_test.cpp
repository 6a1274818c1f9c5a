// The game's command line: --help and --version answer and end at once,
// anything else is a usage error; the real binary shows it opens no window
// and writes no settings file for them.

#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "installed_names.h"
#include "platform/os/process_start.h"
#include "support/child_process.h"
#include "support/files.h"

namespace molvex {
namespace {

using test::ReadBytes;

namespace fs = std::filesystem;

struct Answer {
  std::optional<int> status;
  std::string out, err;
};

Answer Ask(std::vector<const char*> args) {
  args.insert(args.begin(), "molvex");
  std::ostringstream out, err;
  Answer answer;
  answer.status = AnswerCommandLine(static_cast<int>(args.size()), args.data(),
                                    {"9.8", "/usr/share/doc/molvex/README.md",
                                     "From the menu it runs in MENU-FOLDER.", " and MORE"},
                                    out, err);
  answer.out = out.str();
  answer.err = err.str();
  return answer;
}

TEST(CommandLine, HelpVersionAndEverythingElse) {
  const Answer none = Ask({});
  EXPECT_FALSE(none.status);
  EXPECT_EQ(none.out + none.err, "");

  const Answer help = Ask({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  for (const char* part : {"Usage: molvex", "HIGH.MLV", "Set Controls", "Esc",
                           "missing.\nFrom the menu it runs in MENU-FOLDER.\nBeside HIGH.MLV",
                           "More: /usr/share/doc/molvex/README.md and MORE.\n"}) {
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
  }

  const Answer version = Ask({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "molvex 9.8\n");
  EXPECT_EQ(version.err, "");

  struct Case {
    std::vector<const char*> args;
    const char* mentions;
  };
  const Case bad[] = {{{"-h"}, "\"-h\""},
                      {{"--helpme"}, "\"--helpme\""},
                      {{"HIGH.MLV"}, "\"HIGH.MLV\""},
                      {{""}, "\"\""},
                      {{"--help", "--version"}, "at most one"},
                      {{"--version", "x"}, "at most one"}};
  for (const Case& c : bad) {
    const Answer answer = Ask(c.args);
    EXPECT_EQ(answer.status, kUsageStatus) << c.mentions;
    EXPECT_EQ(answer.out, "") << c.mentions;
    EXPECT_NE(answer.err.find(c.mentions), std::string::npos) << answer.err;
    EXPECT_NE(answer.err.find(help.out), std::string::npos) << "the usage follows";
  }

  // Standard output that takes nothing: the answer fails, and says so.
  for (const char* arg : {"--help", "--version"}) {
    const char* args[] = {"molvex", arg};
    std::ostream broken(nullptr);
    std::ostringstream err;
    EXPECT_EQ(AnswerCommandLine(2, args, {"9.8", "README.md"}, broken, err), kWriteFailureStatus)
        << arg;
    EXPECT_NE(err.str().find("could not be written"), std::string::npos) << arg;
  }
}

// Runs the game in an empty folder with no display to open a window on.
test::ChildRun RunGame(const fs::path& dir, std::vector<std::string> args,
                       const std::string& output = "") {
  args.insert(args.begin(), MOLVEX_BINARY);
  test::ChildSetup setup;
  setup.workDir = (dir / "play").string();
  setup.filesDir = dir.string();
  setup.output = output;
  setup.unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  return test::RunChild(args, setup);
}

TEST(CommandLine, TheGameAnswersWithoutAWindowOrASettingsFile) {
  std::string pattern = (fs::temp_directory_path() / "molvex-args-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  fs::create_directory(dir / "play");

  const test::ChildRun help = RunGame(dir, {"--help"});
  EXPECT_EQ(help.status, 0) << help.err;
  EXPECT_EQ(help.out.rfind("Usage: molvex", 0), 0u) << help.out;
  EXPECT_EQ(help.err, "");
  // The real program names this system's places, not another's: where its
  // menu starts the game, and the README beside the program where it lies.
  const SystemHelp system = HelpForThisSystem();
  EXPECT_NE(help.out.find(system.menuStart), std::string::npos) << help.out;
  if (system.readmeBesideProgram != nullptr) {
    EXPECT_NE(
        help.out.find(std::string(system.readmeBesideProgram) + system.otherDocuments + ".\n"),
        std::string::npos)
        << help.out;
  }
  const test::ChildRun version = RunGame(dir, {"--version"});
  EXPECT_EQ(version.status, 0) << version.err;
  EXPECT_EQ(version.out, std::string("molvex ") + kMolvexVersion + "\n");
  // An answer lost on a full disk is no success.
  for (const char* arg : {"--help", "--version"}) {
    const test::ChildRun full = RunGame(dir, {arg}, "/dev/full");
    EXPECT_EQ(full.status, kWriteFailureStatus) << arg;
    EXPECT_NE(full.err.find("could not be written"), std::string::npos) << arg << ": " << full.err;
  }
  const test::ChildRun bad = RunGame(dir, {"--fullscreen"});
  EXPECT_EQ(bad.status, kUsageStatus);
  EXPECT_EQ(bad.out, "");
  EXPECT_NE(bad.err.find("Usage: molvex"), std::string::npos) << bad.err;
  EXPECT_TRUE(fs::is_empty(dir / "play"));

  // Without arguments the game itself starts, and finds no display for its
  // window (the cases above never got that far); it leaves nothing behind.
  const test::ChildRun game = RunGame(dir, {});
  EXPECT_EQ(game.status, 1) << game.err;
  EXPECT_NE(game.out.find("video"), std::string::npos) << game.out;
  EXPECT_TRUE(fs::is_empty(dir / "play"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace molvex
