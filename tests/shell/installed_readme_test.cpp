/*
 * Checks how the README's path is worked out from the folder the program lies in. A temporary tree
 * holds an installed prefix with a README and a build folder without one, and a table of folders
 * and layouts is run through InstalledReadmePath. Where the folder leads to no README, the
 * layout's configured path is expected back.
 */
#include "shell/installed_readme.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/temporary_directory.h"

namespace molvex {
namespace {

namespace fs = std::filesystem;

TEST(InstalledReadme, FoundFromTheProgramsFolderUnderAnyPrefix) {
  const test::TemporaryDirectory temporary("molvex-readme");
  const std::string prefix = temporary.Path() + "/opt/molvex";
  fs::create_directories(prefix + "/games");
  fs::create_directories(prefix + "/share/doc/molvex");
  std::ofstream(prefix + "/share/doc/molvex/README.md") << "# Molvex\n";
  // Named like the installed folder but with no documents beside it, so a matching name alone must
  // not count as found.
  fs::create_directories(temporary.Path() + "/build/games");
  const InstalledLayout layout{"games", "share/doc/molvex", "/usr/share/doc/molvex/README.md"};
  // The folder prefix/games ends in games but not in lib/games, so the README that does exist
  // under the prefix must not be returned.
  const InstalledLayout nested{"lib/games", "share/doc/molvex", "/configured/README.md"};
  const struct {
    const char* what;
    std::string folder;
    const InstalledLayout& layout;
    std::string readme;
  } cases[] = {
      {"installed elsewhere", prefix + "/games/", layout, prefix + "/share/doc/molvex/README.md"},
      {"without the final separator", prefix + "/games", layout,
       prefix + "/share/doc/molvex/README.md"},
      {"a build folder", temporary.Path() + "/build/", layout, layout.configuredPath},
      {"a games folder without documents", temporary.Path() + "/build/games/", layout,
       layout.configuredPath},
      {"a folder unknown", "", layout, layout.configuredPath},
      {"games two levels down, not found there", prefix + "/games/", nested, nested.configuredPath},
  };
  for (const auto& c : cases) {
    // Compared as paths: Windows writes its own separator between the parts.
    EXPECT_EQ(std::filesystem::path(InstalledReadmePath(c.folder, c.layout)).lexically_normal(),
              std::filesystem::path(c.readme).lexically_normal())
        << c.what;
  }
}

}  // namespace
}  // namespace molvex
