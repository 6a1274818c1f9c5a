// What a save asks of the disk under each flush policy, seen in the system
// calls the store makes: molvex_tests is linked with fsync and renameat
// wrapped (tests/CMakeLists.txt), and the wrappers here log each call while
// a test listens.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_store.h"
#include "platform/graphics.h"
#include "platform/headless/headless_platform.h"
#include "program.h"
#include "support/temporary_directory.h"

extern "C" int __real_fsync(int fd);
extern "C" int __real_renameat(int fromDirectory, const char* from, int toDirectory,
                               const char* to);

namespace molvex {
namespace {

// The calls of the test that listens; none when no test does.
std::vector<std::string>* listening = nullptr;

// In a saving child that is to be killed at a rename: how many renames go
// first, and where it says that it has reached the one it waits at.
int renamesBeforeHold = -1;
int holdReachedFd = -1;

// A temporary file of any save, whatever its process and attempt numbers.
std::string Named(const std::string& name) {
  return name.rfind('.', 0) == 0 && name.find(".tmp") != std::string::npos ? "temporary" : name;
}

std::string NameOfDescriptor(int fd) {
  char target[PATH_MAX] = {};
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  if (readlink(link.c_str(), target, sizeof target - 1) < 0) return "?";
  const std::string path = target;
  return Named(path.substr(path.find_last_of('/') + 1));
}

}  // namespace
}  // namespace molvex

extern "C" int __wrap_fsync(int fd) {
  if (molvex::listening != nullptr)
    molvex::listening->push_back("flush " + molvex::NameOfDescriptor(fd));
  return __real_fsync(fd);
}

extern "C" int __wrap_renameat(int fromDirectory, const char* from, int toDirectory,
                               const char* to) {
  if (molvex::listening != nullptr) {
    molvex::listening->push_back("rename " + molvex::Named(from) + " " + molvex::Named(to));
  }
  if (molvex::renamesBeforeHold >= 0 && molvex::renamesBeforeHold-- == 0) {
    [[maybe_unused]] const ssize_t said = write(molvex::holdReachedFd, "r", 1);
    for (;;) pause();
  }
  return __real_renameat(fromDirectory, from, toDirectory, to);
}

namespace molvex {
namespace {

// Logs the store's calls from construction to destruction.
class CallLog {
 public:
  CallLog() { listening = &calls; }
  ~CallLog() { listening = nullptr; }
  CallLog(const CallLog&) = delete;
  CallLog& operator=(const CallLog&) = delete;
  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

class FlushPolicyTest : public ::testing::Test {
 protected:
  test::TemporaryDirectory directory{"molvex-flush"};
  std::string folder = directory.Path().substr(directory.Path().find_last_of('/') + 1);
  std::string file = directory.Path() + "/HIGH.MLV";
};

TEST_F(FlushPolicyTest, TheGamesStoreFlushesTheFileBeforeTheRenameAndTheFolderAfter) {
  // The store a Program starts with, as the game's mains make it.
  GraphicsDevice gfx;
  HeadlessPlatform platform(gfx);
  Program program(platform, gfx);
  FileStore& game = *program.settingsFile.store;
  ASSERT_EQ(game.Open(file), StoreError::None);
  const auto beside = game.OpenBeside("LAST.MLR");
  ASSERT_TRUE(beside);
  CallLog log;
  ASSERT_EQ(game.Write("first"), StoreError::None);
  ASSERT_EQ(game.Write("second"), StoreError::None);
  ASSERT_EQ(beside->Write("a replay"), StoreError::None);
  ASSERT_EQ(beside->RemoveCreated(), StoreError::None);
  const Calls save{"flush temporary", "rename temporary HIGH.MLV", "flush " + folder};
  Calls expected;
  for (int i = 0; i < 2; ++i) expected.insert(expected.end(), save.begin(), save.end());
  expected.insert(expected.end(),
                  {"flush temporary", "rename temporary LAST.MLR", "flush " + folder});
  // The removal of the file the store made is made lasting too.
  expected.push_back("flush " + folder);
  EXPECT_EQ(log.calls, expected);
}

TEST_F(FlushPolicyTest, WithoutFlushesEverySaveIsStillARenamedTemporary) {
  const auto store = MakeSystemFileStore(FlushPolicy::NoFlush);
  ASSERT_EQ(store->Open(file), StoreError::None);
  const auto beside = store->OpenBeside("LAST.MLR");
  ASSERT_TRUE(beside);
  CallLog log;
  ASSERT_EQ(store->Write("first"), StoreError::None);
  ASSERT_EQ(store->Write("second"), StoreError::None);
  ASSERT_EQ(beside->Write("a replay"), StoreError::None);
  ASSERT_EQ(beside->RemoveCreated(), StoreError::None);
  EXPECT_EQ(log.calls, (Calls{"rename temporary HIGH.MLV", "rename temporary HIGH.MLV",
                              "rename temporary LAST.MLR"}));
}

// A process killed at any moment of its saves leaves one of the files it
// saved, whole, under either policy: each save differs from the one before
// in its bytes and its length, so a file cut short or written over in place
// would show. Every fourth child is killed where a save has written its
// temporary and not yet put it in place, so that such a kill is sure to be
// among the others, which land wherever the moment falls.
class KilledSaves : public ::testing::TestWithParam<FlushPolicy> {};

std::string Contents(int save) {
  return std::string(static_cast<std::size_t>(512 + save % 3 * 256) * 1024,
                     static_cast<char>('a' + save % 26));
}
constexpr int kDifferentContents = 78;

TEST_P(KilledSaves, LeaveTheLastWholeFile) {
  test::TemporaryDirectory directory("molvex-killed");
  const std::string file = directory.Path() + "/HIGH.MLV";
  for (int round = 0; round < 20; ++round) {
    const bool held = round % 4 == 3;
    int saved[2];
    ASSERT_EQ(pipe(saved), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Held at the rename of its third save.
      if (held) {
        renamesBeforeHold = 2;
        holdReachedFd = saved[1];
      }
      const auto store = MakeSystemFileStore(GetParam());
      if (store->Open(file) != StoreError::None) _exit(1);
      // Until killed, or for some seconds when nobody does.
      for (int save = 0; save < 10000; ++save) {
        if (store->Write(Contents(save)) != StoreError::None) _exit(1);
        if (save == 0) [[maybe_unused]]
          const ssize_t ignored = write(saved[1], "s", 1);
      }
      _exit(0);
    }
    char said = 0;
    ASSERT_EQ(read(saved[0], &said, 1), 1);
    if (held) {
      ASSERT_EQ(read(saved[0], &said, 1), 1);
      ASSERT_EQ(said, 'r');
    } else {
      std::this_thread::sleep_for(std::chrono::microseconds(round % 5 * 300));
    }
    close(saved[0]);
    close(saved[1]);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    const auto reader = MakeSystemFileStore();
    ASSERT_EQ(reader->Open(file), StoreError::None);
    const FileReadResult read = reader->Read(1 << 20);
    ASSERT_EQ(read.status, FileReadResult::Ok);
    bool whole = false;
    for (int save = 0; save < kDifferentContents && !whole; ++save) {
      whole = read.bytes == Contents(save);
    }
    EXPECT_TRUE(whole) << "round " << round << ": " << read.bytes.size() << " bytes";
    if (held) {
      EXPECT_EQ(read.bytes, Contents(1)) << "round " << round;
    }
    // The temporary a killed save left, removed so the next round starts clean.
    int left = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::string temporary = directory.Path() + "/.HIGH.MLV.tmp" + std::to_string(child) +
                                    "-" + std::to_string(attempt);
      if (unlink(temporary.c_str()) == 0) ++left;
    }
    if (held) {
      EXPECT_EQ(left, 1) << "round " << round;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothPolicies, KilledSaves,
                         ::testing::Values(FlushPolicy::FlushToDisk, FlushPolicy::NoFlush),
                         [](const ::testing::TestParamInfo<FlushPolicy>& info) {
                           return info.param == FlushPolicy::FlushToDisk ? "FlushToDisk"
                                                                         : "NoFlush";
                         });

}  // namespace
}  // namespace molvex
