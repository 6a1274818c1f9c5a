/*
 * Checks how a private folder is chosen and made for the X library's compose cache.
 * ComposeCacheFolder is tested as a plain function from names to a path, where an empty path means
 * no folder. OfferComposeCache works on the real environment and file system, so OfferIn sets up
 * the variables and a temporary home, calls it, and sums up what XCOMPOSECACHE and the folders
 * look like afterwards.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/sdl/compose_cache.h"
#include "support/ordinary_user.h"
#include "support/saved_variable.h"
#include "support/temporary_directory.h"

namespace molvex {
namespace {

TEST(ComposeCacheFolder, InTheUsersCacheFolderUnlessNamedOrRefused) {
  struct Case {
    ComposeCacheNames names;
    const char* folder;
  };
  // An empty or relative cache home is passed over for .cache under the home folder. If the home
  // is null or relative too, there is no folder. For the player's own cache name, null means not
  // set, which differs from an empty name.
  const Case cases[] = {
      {{nullptr, "/c", "/h", true}, "/c/molvex/compose"},
      {{nullptr, nullptr, "/h", true}, "/h/.cache/molvex/compose"},
      {{nullptr, "", "/h", true}, "/h/.cache/molvex/compose"},
      {{nullptr, "relative", "/h", true}, "/h/.cache/molvex/compose"},
      {{nullptr, nullptr, "relative", true}, ""},
      {{nullptr, nullptr, nullptr, true}, ""},
      // The player's own cache, even an empty name, is theirs to keep.
      {{"/mine", "/c", "/h", true}, ""},
      {{"", "/c", "/h", true}, ""},
      // Root or a set-id program: the library keeps no cache at all.
      {{nullptr, "/c", "/h", false}, ""},
  };
  for (const Case& c : cases) {
    // Null names are replaced before printing, because streaming a null char pointer is undefined.
    EXPECT_EQ(ComposeCacheFolder(c.names), c.folder)
        << (c.names.namedCache ? c.names.namedCache : "(none)") << ", "
        << (c.names.cacheHome ? c.names.cacheHome : "(none)") << ", "
        << (c.names.home ? c.names.home : "(none)") << ", " << c.names.cacheAllowed;
  }
}

using test::SavedVariable;

bool IsFolderWithMode(const std::string& path, mode_t mode) {
  struct stat info {};
  // lstat does not follow a symbolic link, so a link to a folder does not pass. The mask 07777
  // keeps the set-id and sticky bits too, so the mode has to match exactly.
  return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && (info.st_mode & 07777) == mode;
}

enum Offered { kNothing = 1, kPrivateFolder, kPlayersOwn, kOther };

// Runs OfferComposeCache as an ordinary user with HOME in a fresh folder that
// prepare fills, and says what XCOMPOSECACHE named afterwards.
class OfferComposeCacheTest : public testing::Test {
 protected:
  void SetUp() override {
    if (access("/var/cache/libx11/compose", F_OK) == 0) GTEST_SKIP() << "the system keeps a cache";
  }

  template <typename Prepare>
  int OfferIn(Prepare prepare) {
    return test::RunAsOrdinaryUser({home.Path()}, [&] {
      // Under this mask a folder made with mode 0777 would end up as 0755, so finding 0700 later
      // shows that the mode was chosen on purpose.
      const mode_t savedMask = umask(022);
      setenv("HOME", home.Path().c_str(), 1);
      setenv("DISPLAY", ":0", 1);
      unsetenv("XDG_CACHE_HOME");
      unsetenv("XCOMPOSECACHE");
      // Runs after the defaults are set, so a test can override any of them, such as removing
      // DISPLAY.
      prepare();
      OfferComposeCache();
      umask(savedMask);
      const char* named = std::getenv("XCOMPOSECACHE");
      if (named == nullptr) return kNothing;
      if (std::string(named) == "/mine") return kPlayersOwn;
      // All three levels must be 0700; a looser .cache or molvex above a private compose folder
      // gives kOther.
      if (named == folder && IsFolderWithMode(home.Path() + "/.cache", 0700) &&
          IsFolderWithMode(home.Path() + "/.cache/molvex", 0700) &&
          IsFolderWithMode(folder, 0700)) {
        return kPrivateFolder;
      }
      return kOther;
    });
  }

  SavedVariable savedHome{"HOME"}, savedDisplay{"DISPLAY"}, savedCacheHome{"XDG_CACHE_HOME"},
      savedNamed{"XCOMPOSECACHE"};
  test::TemporaryDirectory home{"molvex-test"};
  // Built from home's path, so it has to be declared after home.
  std::string folder = home.Path() + "/.cache/molvex/compose";
};

TEST_F(OfferComposeCacheTest, MakesAPrivateFolderAndNamesIt) {
  EXPECT_EQ(OfferIn([] {}), kPrivateFolder);
}

TEST_F(OfferComposeCacheTest, UsesTheFolderAnEarlierStartMade) {
  EXPECT_EQ(OfferIn([] {}), kPrivateFolder);
  EXPECT_EQ(OfferIn([] {}), kPrivateFolder);
}

TEST_F(OfferComposeCacheTest, LeavesEverythingAloneWhereTheLibraryHasItsCacheOrNoDisplay) {
  const std::string homePath = home.Path();
  EXPECT_EQ(OfferIn([&] { mkdir((homePath + "/.compose-cache").c_str(), 0700); }), kNothing);
  EXPECT_EQ(OfferIn([] { setenv("XCOMPOSECACHE", "/mine", 1); }), kPlayersOwn);
  EXPECT_EQ(OfferIn([] { unsetenv("DISPLAY"); }), kNothing);
  // The three calls share one home, so this shows that none of them left a .cache behind.
  EXPECT_NE(access((homePath + "/.cache").c_str(), F_OK), 0) << "a folder was made for nothing";
}

TEST_F(OfferComposeCacheTest, NamesNoFolderOthersCouldWrite) {
  const std::string homePath = home.Path();
  EXPECT_EQ(OfferIn([&] {
              mkdir((homePath + "/.cache").c_str(), 0700);
              mkdir((homePath + "/.cache/molvex").c_str(), 0700);
              mkdir((homePath + "/.cache/molvex/compose").c_str(), 0700);
              // mkdir's mode is cut by the umask, so asking it for 0777 would give only 0755.
              // chmod is not, and leaves the folder writable by others.
              chmod((homePath + "/.cache/molvex/compose").c_str(), 0777);
            }),
            kNothing);
}

TEST_F(OfferComposeCacheTest, NamesNoFileInTheFolderPlace) {
  const std::string homePath = home.Path();
  EXPECT_EQ(OfferIn([&] {
              mkdir((homePath + "/.cache").c_str(), 0700);
              mkdir((homePath + "/.cache/molvex").c_str(), 0700);
              // The file has mode 0600, closed to others, so it is its type that must rule it out.
              close(creat((homePath + "/.cache/molvex/compose").c_str(), 0600));
            }),
            kNothing);
}

}  // namespace
}  // namespace molvex
