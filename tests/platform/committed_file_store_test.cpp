/*
 * Checks that CommittedFileStore follows a successful write or removal with a storage commit, and
 * that a failed commit becomes the result of the save. A fake disk supplies the write error, and
 * CommitPlatform supplies the commit's answer and counts the calls.
 */
#include "platform/committed_file_store.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>

#include "platform/forwarding_platform.h"
#include "platform/graphics.h"
#include "platform/headless/headless_platform.h"
#include "support/fake_file_store.h"

namespace molvex {
namespace {

// A platform whose storage commit answers what the test says.
class CommitPlatform : public ForwardingPlatform {
 public:
  using ForwardingPlatform::ForwardingPlatform;
  // Zero means committed; the tests use errno values for failures.
  int CommitStorage() override {
    ++commits;
    return answer;
  }
  int answer = 0;
  int commits = 0;
};

// ENOSPC is told apart as DiskFull, while EIO becomes the general Failed. When the write itself
// fails, its own error comes back and the commit count stays 0.
TEST(CommittedFileStore, ASaveCountsOnlyOnceThePlatformHasCommittedIt) {
  const struct {
    const char* name;
    StoreError writeError;
    int commitAnswer;
    StoreError result;
    int commits;
  } cases[] = {
      {"committed", StoreError::None, 0, StoreError::None, 1},
      {"no room in the browser's storage", StoreError::None, ENOSPC, StoreError::DiskFull, 1},
      {"any other commit failure", StoreError::None, EIO, StoreError::Failed, 1},
      {"a failed write is not committed", StoreError::ReadOnlyDisk, 0, StoreError::ReadOnlyDisk, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GraphicsDevice gfx;
    HeadlessPlatform headless(gfx);
    CommitPlatform platform(headless);
    platform.answer = c.commitAnswer;
    auto disk = std::make_unique<test::FakeFileStore>();
    // Must be set before the move below, which leaves disk empty.
    disk->writeError = c.writeError;
    CommittedFileStore store(std::move(disk), platform);
    EXPECT_EQ(store.Write("bytes"), c.result);
    EXPECT_EQ(platform.commits, c.commits);
  }
}

TEST(CommittedFileStore, AFileBesideAndARemovalAreCommittedToo) {
  GraphicsDevice gfx;
  HeadlessPlatform headless(gfx);
  CommitPlatform platform(headless);
  auto disk = std::make_unique<test::FakeFileStore>();
  ASSERT_EQ(disk->Open("HIGH.MLV"), StoreError::None);
  CommittedFileStore store(std::move(disk), platform);
  const std::unique_ptr<FileStore> beside = store.OpenBeside("LAST.MLR");
  ASSERT_NE(beside, nullptr);
  EXPECT_EQ(beside->Write("replay"), StoreError::None);
  EXPECT_EQ(beside->Remove(), StoreError::None);
  // One commit for the write and one for the removal; opening the file beside adds none.
  EXPECT_EQ(platform.commits, 2);
}

}  // namespace
}  // namespace molvex
