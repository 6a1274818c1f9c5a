/*
 * Runs the system file store against a real folder under /tmp and checks what it leaves on disk:
 * contents, permissions, inodes, links, locks and leftover temporaries. The simpler tests go
 * through two helpers that open a place, do one save or read and drop it. The later ones keep a
 * place open and change the folder behind its back between Open and the next call, since what Open
 * found decides what a later save or read will accept. Permission tests run their action in a
 * child process as an ordinary user and get one int back.
 */
#include "platform/file_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "support/files.h"
#include "support/ordinary_user.h"

namespace molvex {
namespace {

using test::ReadBytes;
using test::WriteBytes;

// Names come back as a set, so the order readdir gives them in does not matter. A folder that
// cannot be opened looks the same as an empty one.
std::set<std::string> Entries(const std::string& directory) {
  std::set<std::string> names;
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) return names;
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.insert(name);
  }
  closedir(dir);
  return names;
}

// Tells a rewrite in place from a replacement: renaming a new file over the old one changes the
// inode under the name, writing into the old one does not. A path that cannot be read gives 0, as
// info starts zeroed.
ino_t InodeOf(const std::string& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return info.st_ino;
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  // Drops the file type and keeps the permission bits: a regular file's 0100640 becomes 0640.
  return info.st_mode & 07777;
}

// One save or one read through a place opened just for it.
StoreError WriteFileAtomically(const std::string& path, const std::string& bytes) {
  const auto place = MakeSystemFileStore();
  const StoreError error = place->Open(path);
  // A failed Open is reported as it is and Write is not tried.
  return error != StoreError::None ? error : place->Write(bytes);
}

FileReadResult ReadWholeFile(const std::string& path, std::size_t limit) {
  const auto place = MakeSystemFileStore();
  FileReadResult result;
  result.error = place->Open(path);
  // When Open fails only the error is filled in; the status stays at whatever a new FileReadResult
  // holds.
  if (result.error != StoreError::None) return result;
  return place->Read(limit);
}

// AsOrdinaryUser passes an int back from the child it runs in.
int Code(StoreError error) { return static_cast<int>(error); }

// A file left by a run that ended an hour ago.
void MakeAnHourOld(const std::string& path) {
  // The first entry is the access time and the second the modification time. Both are set, so the
  // file looks untouched for the whole hour.
  struct timespec times[2]{};
  clock_gettime(CLOCK_REALTIME, &times[0]);
  times[0].tv_sec -= 3600;
  times[1] = times[0];
  utimensat(AT_FDCWD, path.c_str(), times, 0);
}

bool IsSymbolicLink(const std::string& path) {
  struct stat info {};
  // lstat looks at the link itself where stat would look at its target, so a link to nothing still
  // counts. A missing path gives false.
  return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

class FileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the folder's final name over the X's, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/molvex-file-store-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    file = dir + "/HIGH.MLV";
  }
  void TearDown() override {
    // Some tests leave the folder at 0555, and an ordinary user can remove nothing from it until
    // the write permission is back.
    chmod(dir.c_str(), 0700);
    for (const std::string& name : Entries(dir)) {
      const std::string path = dir + "/" + name;
      // unlink refuses a folder, so rmdir takes those. It removes empty folders only, so a test
      // that puts files into a subfolder has to clear them itself.
      if (unlink(path.c_str()) != 0) rmdir(path.c_str());
    }
    rmdir(dir.c_str());
  }

  // Permission bits do not hold root back, so tests that rely on them act through here. The action
  // runs in a child: what it changes on disk stays, but what it assigns to captured variables is
  // lost, so the result has to be the int. The tests take -1 to mean that the user could not be
  // switched, and skip.
  int AsOrdinaryUser(const std::function<int()>& action) {
    return test::RunAsOrdinaryUser({dir, file}, action);
  }

  std::string dir;
  // Just a path after SetUp: a test that needs the file to exist writes it first.
  std::string file;
};

TEST_F(FileStoreTest, WrittenBytesReadBackAndNoTemporaryIsLeft) {
  // The length is given because the text holds a zero byte: six bytes before it, the zero, six
  // letters and 0xff make 14. Without it the string would end after six.
  const std::string bytes = std::string("j\r\nl\r\n\0binary\xff", 14);
  ASSERT_EQ(WriteFileAtomically(file, bytes), StoreError::None);
  const FileReadResult read = ReadWholeFile(file, 1024);
  EXPECT_EQ(read.status, FileReadResult::Ok);
  EXPECT_EQ(read.bytes, bytes);
  EXPECT_EQ(Entries(dir), std::set<std::string>{"HIGH.MLV"});
}

TEST_F(FileStoreTest, ReplacementKeepsThePermissionsOfTheOldFile) {
  // Longer than the new contents, so any tail of the old file left behind would show.
  WriteBytes(file, "old contents that are longer");
  chmod(file.c_str(), 0640);
  ASSERT_EQ(WriteFileAtomically(file, "new"), StoreError::None);
  EXPECT_EQ(ReadBytes(file), "new");
  EXPECT_EQ(ModeOf(file), 0640u);
  EXPECT_EQ(Entries(dir), std::set<std::string>{"HIGH.MLV"});
}

TEST_F(FileStoreTest, NewFileIsAPlainReadWriteFile) {
  ASSERT_EQ(WriteFileAtomically(file, "x"), StoreError::None);
  const mode_t mode = ModeOf(file);
  // The owner can read and write and nobody can execute. The group's and others' read and write
  // bits go unchecked, since they usually depend on the umask.
  EXPECT_EQ(mode & 0600, 0600u);
  EXPECT_EQ(mode & 0111, 0u);
}

TEST_F(FileStoreTest, WritingThroughASymbolicLinkKeepsTheLink) {
  const std::string real = dir + "/real.mlv";
  WriteBytes(real, "old");
  ASSERT_EQ(symlink(real.c_str(), file.c_str()), 0);
  ASSERT_EQ(WriteFileAtomically(file, "new"), StoreError::None);
  struct stat info {};
  ASSERT_EQ(lstat(file.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(ReadBytes(real), "new");
}

TEST_F(FileStoreTest, MissingDirectoryIsAnErrorNumber) {
  // The error also means that the missing folders are not created on the way, which the empty
  // folder below confirms.
  EXPECT_EQ(WriteFileAtomically(dir + "/no/such/HIGH.MLV", "x"), StoreError::Missing);
  EXPECT_TRUE(Entries(dir).empty());
}

TEST_F(FileStoreTest, LockedDirectoryWithWritableFileIsRewrittenInPlace) {
  WriteBytes(file, "the old contents, longer than the new ones");
  chmod(file.c_str(), 0644);
  const ino_t before = InodeOf(file);
  // With no write permission on the folder, no temporary can be made in it or renamed, so the one
  // way left to save is to write into the existing file. The unchanged inode below shows that this
  // happened.
  chmod(dir.c_str(), 0555);
  const int result = AsOrdinaryUser([&] { return Code(WriteFileAtomically(file, "new")); });
  if (result == -1) GTEST_SKIP() << "cannot switch to an ordinary user here";
  EXPECT_EQ(result, Code(StoreError::None));
  EXPECT_EQ(ReadBytes(file), "new");
  EXPECT_EQ(InodeOf(file), before);
  EXPECT_EQ(Entries(dir), std::set<std::string>{"HIGH.MLV"});
}

TEST_F(FileStoreTest, LockedDirectoryAndReadOnlyFileGiveAnErrorAndLeaveTheFile) {
  WriteBytes(file, "keep me");
  chmod(file.c_str(), 0444);
  chmod(dir.c_str(), 0555);
  const int result = AsOrdinaryUser([&] { return Code(WriteFileAtomically(file, "new")); });
  if (result == -1) GTEST_SKIP() << "cannot switch to an ordinary user here";
  EXPECT_EQ(result, Code(StoreError::NotPermitted));
  EXPECT_EQ(ReadBytes(file), "keep me");
  EXPECT_EQ(Entries(dir), std::set<std::string>{"HIGH.MLV"});
}

TEST_F(FileStoreTest, ReadOnlyFileInAWritableDirectoryIsNotReplaced) {
  WriteBytes(file, "keep me");
  // The folder would allow a rename over this file, as that needs no permission on the file
  // itself. The store has to respect the file's own mode and refuse.
  chmod(file.c_str(), 0444);
  const int result = AsOrdinaryUser([&] { return Code(WriteFileAtomically(file, "new")); });
  if (result == -1) GTEST_SKIP() << "cannot switch to an ordinary user here";
  EXPECT_EQ(result, Code(StoreError::NotPermitted));
  EXPECT_EQ(ReadBytes(file), "keep me");
  EXPECT_EQ(Entries(dir), std::set<std::string>{"HIGH.MLV"});
}

TEST_F(FileStoreTest, LockedDirectoryWithoutTheFileGivesTheDirectoryError) {
  // There is no old file to fall back on here, so the folder's refusal is what the caller gets.
  chmod(dir.c_str(), 0555);
  const int result = AsOrdinaryUser([&] { return Code(WriteFileAtomically(file, "new")); });
  if (result == -1) GTEST_SKIP() << "cannot switch to an ordinary user here";
  EXPECT_EQ(result, Code(StoreError::NotPermitted));
  EXPECT_TRUE(Entries(dir).empty());
}

TEST_F(FileStoreTest, ReadTellsMissingFromUnreadableAndTooLarge) {
  EXPECT_EQ(ReadWholeFile(file, 100).status, FileReadResult::Missing);
  // Here the folder is missing too, and the answer is the same as for a missing file.
  EXPECT_EQ(ReadWholeFile(dir + "/no/such", 100).status, FileReadResult::Missing);

  const FileReadResult directory = ReadWholeFile(dir, 100);
  EXPECT_EQ(directory.status, FileReadResult::Unreadable);
  EXPECT_EQ(directory.error, StoreError::ReplacedByDirectory);

  WriteBytes(file, std::string(100, 'a'));
  // The limit is inclusive: 100 bytes fit a limit of 100, while a limit of 99 gives TooLarge and
  // no partial contents.
  EXPECT_EQ(ReadWholeFile(file, 100).status, FileReadResult::Ok);
  const FileReadResult large = ReadWholeFile(file, 99);
  EXPECT_EQ(large.status, FileReadResult::TooLarge);
  EXPECT_TRUE(large.bytes.empty());

  // An empty file is a successful read of nothing, distinct from a missing one.
  WriteBytes(file, "");
  const FileReadResult empty = ReadWholeFile(file, 100);
  EXPECT_EQ(empty.status, FileReadResult::Ok);
  EXPECT_EQ(empty.bytes, "");
}

TEST_F(FileStoreTest, FileWithoutReadPermissionIsUnreadable) {
  WriteBytes(file, "secret");
  chmod(file.c_str(), 0200);
  const int result = AsOrdinaryUser([&] {
    const FileReadResult read = ReadWholeFile(file, 100);
    // Any other status is moved up by 1000, so a failing test shows which status came back instead
    // of something that looks like an error code.
    return read.status == FileReadResult::Unreadable ? Code(read.error) : 1000 + read.status;
  });
  if (result == -1) GTEST_SKIP() << "cannot switch to an ordinary user here";
  EXPECT_EQ(result, Code(StoreError::NotPermitted));
}

TEST_F(FileStoreTest, FifoIsUnreadableInsteadOfBlocking) {
  // Opening a FIFO for reading normally waits until a writer comes. None does here, so a store
  // that waited would hang the test.
  ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
  const FileReadResult read = ReadWholeFile(file, 100);
  EXPECT_EQ(read.status, FileReadResult::Unreadable);
}

}  // namespace
}  // namespace molvex

namespace molvex {
namespace {

// What is under the name at the time of a save, when it is no longer the
// regular file the place was opened on.
TEST_F(FileStoreTest, WhatIsPutUnderTheNameLaterIsNeitherWrittenThroughNorReplaced) {
  const std::string victim = dir + "/victim";
  struct Case {
    const char* what;
    // Returns 0 on success, as the system calls it wraps do.
    std::function<int()> plant;
    StoreError error;
  };
  const Case cases[] = {
      {"a link", [&] { return symlink(victim.c_str(), file.c_str()); }, StoreError::ReplacedByLink},
      {"a folder", [&] { return mkdir(file.c_str(), 0755); }, StoreError::ReplacedByDirectory},
      {"a FIFO", [&] { return mkfifo(file.c_str(), 0644); }, StoreError::ReplacedBySpecial},
  };
  for (const Case& c : cases) {
    WriteBytes(file, "loaded");
    WriteBytes(victim, "the player's other file");
    const auto place = MakeSystemFileStore();
    ASSERT_EQ(place->Open(file), StoreError::None);
    unlink(file.c_str());
    ASSERT_EQ(c.plant(), 0) << c.what;
    EXPECT_EQ(place->Write("saved"), c.error) << c.what;
    // Shows that the link was not written through. The entries checked next show that the name is
    // still taken and that the refused save left no temporary.
    EXPECT_EQ(ReadBytes(victim), "the player's other file") << c.what;
    EXPECT_EQ(Entries(dir), (std::set<std::string>{"HIGH.MLV", "victim"})) << c.what;
    // unlink fails on the folder, so rmdir takes it. The name is then free, and the next save
    // creates the file anew.
    if (unlink(file.c_str()) != 0) rmdir(file.c_str());
    // Once the file is back, the same place saves again.
    EXPECT_EQ(place->Write("saved"), StoreError::None) << c.what;
    EXPECT_EQ(ReadBytes(file), "saved") << c.what;
  }
}

TEST_F(FileStoreTest, ALinkIsFollowedOnceWhenThePlaceIsOpened) {
  const std::string first = dir + "/first";
  const std::string second = dir + "/second";
  WriteBytes(first, "first");
  WriteBytes(second, "second");
  ASSERT_EQ(symlink(first.c_str(), file.c_str()), 0);
  const auto place = MakeSystemFileStore();
  // Open resolves the link to the first file and the place holds on to that target. This is why a
  // link under the name is no obstacle here, while one put over a regular file after Open is
  // refused.
  ASSERT_EQ(place->Open(file), StoreError::None);
  // The link now points elsewhere: the save still goes to the file loaded.
  unlink(file.c_str());
  ASSERT_EQ(symlink(second.c_str(), file.c_str()), 0);
  EXPECT_EQ(place->Write("saved"), StoreError::None);
  EXPECT_EQ(ReadBytes(first), "saved");
  EXPECT_EQ(ReadBytes(second), "second");
  EXPECT_TRUE(IsSymbolicLink(file));
}

TEST_F(FileStoreTest, OneLockPerFolderReleasedWhenTheHolderDies) {
  const auto first = MakeSystemFileStore();
  const auto second = MakeSystemFileStore();
  ASSERT_EQ(first->Open(file), StoreError::None);
  ASSERT_EQ(second->Open(file), StoreError::None);
  ASSERT_EQ(first->Lock(), StoreError::None);
  // Both places belong to one process, so the lock has to shut out another place and not just
  // another process.
  EXPECT_EQ(second->Lock(), StoreError::InUse);
  first->Close();
  EXPECT_EQ(second->Lock(), StoreError::None);
  // Frees the lock before the fork, so the child can take it and inherits no hold on it.
  second->Close();

  // A process killed while it holds the lock leaves none behind.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  if (child == 0) {
    const auto held = MakeSystemFileStore();
    const char result =
        held->Open(file) == StoreError::None && held->Lock() == StoreError::None ? 'y' : 'n';
    [[maybe_unused]] ssize_t ignored = write(ready[1], &result, 1);
    // Keeps the lock held until the kill, so the child gets no chance to release it in an orderly
    // way.
    pause();
    _exit(0);
  }
  char result = 0;
  // Blocks until the child has reported, so the parent's attempt below cannot come before the
  // child has its lock.
  ASSERT_EQ(read(ready[0], &result, 1), 1);
  ASSERT_EQ(result, 'y');
  const auto waiting = MakeSystemFileStore();
  ASSERT_EQ(waiting->Open(file), StoreError::None);
  EXPECT_EQ(waiting->Lock(), StoreError::InUse);
  kill(child, SIGKILL);
  // Waits for the child to be gone. kill only sends the signal, and a Lock tried straight after it
  // could still find the lock held.
  waitpid(child, nullptr, 0);
  EXPECT_EQ(waiting->Lock(), StoreError::None);
  close(ready[0]);
  close(ready[1]);
}

TEST_F(FileStoreTest, OnlyTheTemporaryFilesOfThisFileAreRemoved) {
  // The form that counts is a dot, the file's name, .tmp, digits, a dash and digits, with nothing
  // after. The names below each miss it somewhere: no numbers, no dash, a letter for a digit, a
  // tail such as ~ or .bak, no leading dot, or another file's name.
  const std::set<std::string> stale{".HIGH.MLV.tmp4242-0", ".HIGH.MLV.tmp7-13"};
  const std::set<std::string> others{".HIGH.MLV.tmp",        ".HIGH.MLV.tmp12", ".HIGH.MLV.tmpx-1",
                                     ".HIGH.MLV.tmp1-1~",    "HIGH.MLV.tmp1-1", ".OTHER.MLV.tmp1-1",
                                     ".HIGH.MLV.tmp1-2.bak", "HIGH.MLV"};
  for (const std::string& name : stale) WriteBytes(dir + "/" + name, "half a save");
  for (const std::string& name : others) WriteBytes(dir + "/" + name, "not ours");
  // A folder under a matching name is not a file a save left.
  mkdir((dir + "/.HIGH.MLV.tmp3-3").c_str(), 0755);
  // Everything is aged alike, so the names and the kind of entry decide what goes, not the time.
  for (const std::string& name : Entries(dir)) MakeAnHourOld(dir + "/" + name);
  const auto place = MakeSystemFileStore();
  ASSERT_EQ(place->Open(file), StoreError::None);
  ASSERT_EQ(place->Lock(), StoreError::None);
  EXPECT_EQ(place->RemoveStaleTemporaries(), 2);
  std::set<std::string> expected = others;
  expected.insert(".HIGH.MLV.tmp3-3");
  EXPECT_EQ(Entries(dir), expected);
}

}  // namespace
}  // namespace molvex

namespace molvex {
namespace {

// A temporary file may belong to a save in progress: only the lock's holder
// removes any, and only those made before it took the lock.
TEST_F(FileStoreTest, TemporariesAreRemovedOnlyUnderTheLockAndOnlyWhenOlderThanIt) {
  const std::string stale = dir + "/.HIGH.MLV.tmp4242-0";
  const std::string live = dir + "/.HIGH.MLV.tmp4343-0";
  WriteBytes(stale, "half a save");
  MakeAnHourOld(stale);
  const auto place = MakeSystemFileStore();
  ASSERT_EQ(place->Open(file), StoreError::None);
  // The file is old enough and rightly named; it stays because this place has not taken the lock.
  EXPECT_EQ(place->RemoveStaleTemporaries(), 0);
  EXPECT_EQ(Entries(dir), std::set<std::string>{".HIGH.MLV.tmp4242-0"});

  // Another place holds the lock (or locks are not to be had): still nothing.
  const auto holder = MakeSystemFileStore();
  ASSERT_EQ(holder->Open(file), StoreError::None);
  ASSERT_EQ(holder->Lock(), StoreError::None);
  EXPECT_EQ(place->Lock(), StoreError::InUse);
  EXPECT_EQ(place->RemoveStaleTemporaries(), 0);
  EXPECT_EQ(Entries(dir), std::set<std::string>{".HIGH.MLV.tmp4242-0"});

  // Not aged, so its time is that of the write, after the holder's lock. Its name has the same
  // form as the stale one's, which leaves the time as the difference between them.
  WriteBytes(live, "a save begun after the lock");
  EXPECT_EQ(holder->RemoveStaleTemporaries(), 1);
  EXPECT_EQ(Entries(dir), std::set<std::string>{".HIGH.MLV.tmp4343-0"});
}

// The name is checked when the place is opened and read later: a link put
// under it in between is not read through.
TEST_F(FileStoreTest, ReadNeverFollowsALinkPutUnderTheNameAfterTheOpen) {
  const std::string other = dir + "/other";
  WriteBytes(file, "the player's file");
  WriteBytes(other, "another file's values");
  const auto place = MakeSystemFileStore();
  ASSERT_EQ(place->Open(file), StoreError::None);
  unlink(file.c_str());
  ASSERT_EQ(symlink(other.c_str(), file.c_str()), 0);
  const FileReadResult read = place->Read(1024);
  EXPECT_EQ(read.status, FileReadResult::Unreadable);
  EXPECT_EQ(read.error, StoreError::ReplacedByLink);
  // Nothing of the other file's contents may reach the caller, not even beside an error.
  EXPECT_EQ(read.bytes, "");
}

}  // namespace
}  // namespace molvex
