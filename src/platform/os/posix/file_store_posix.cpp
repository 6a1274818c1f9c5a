#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>

#include "platform/committed_file_store.h"
#include "platform/file_store.h"

namespace molvex {
namespace {

// What a save found under the file's name instead of the regular file it
// expects there, as error numbers of their own until they leave this file.
constexpr int kReplacedByLink = ELOOP;
constexpr int kReplacedByDirectory = EISDIR;
constexpr int kReplacedBySpecial = ENODEV;

StoreError StoreErrorOf(int error) {
  switch (error) {
    case 0:
      return StoreError::None;
    case ENOENT:
      return StoreError::Missing;
    case ENOTDIR:
      return StoreError::NoFolder;
    case EACCES:
    case EPERM:
      return StoreError::NotPermitted;
    case EROFS:
      return StoreError::ReadOnlyDisk;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return StoreError::DiskFull;
    case EWOULDBLOCK:
      return StoreError::InUse;
    case ENOLCK:
    case EOPNOTSUPP:
      return StoreError::NoLocks;
    case kReplacedByLink:
      return StoreError::ReplacedByLink;
    case kReplacedByDirectory:
      return StoreError::ReplacedByDirectory;
    case kReplacedBySpecial:
    case ENXIO:
      return StoreError::ReplacedBySpecial;
    default:
      return StoreError::Failed;
  }
}

// Closes the descriptor when the scope ends, whatever path leaves it.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd(fd) {}
  ~FileDescriptor() { Close(); }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd; }
  bool Valid() const { return fd >= 0; }
  // Returns 0 or the errno of close, which can report a delayed write error.
  int Close() {
    if (fd < 0) return 0;
    const int result = close(fd);
    fd = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd;
};

int WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<std::size_t>(written);
  }
  return 0;
}

int SyncFile(int fd) {
  while (fsync(fd) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// A link is followed once, here, so that a link to the settings file stays a
// link after a save; a link that leads nowhere stays the name itself.
std::string ResolveOnce(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved) == nullptr) return path;
  return resolved;
}

std::string TemporaryPrefix(const std::string& name) { return "." + name + ".tmp"; }

// The names CreateTemporary makes: the prefix, a process id, "-", an attempt.
bool IsTemporaryName(const std::string& entry, const std::string& name) {
  const std::string prefix = TemporaryPrefix(name);
  if (entry.compare(0, prefix.size(), prefix) != 0) return false;
  const std::string rest = entry.substr(prefix.size());
  const std::size_t dash = rest.find('-');
  const auto allDigits = [](const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
  };
  return dash != std::string::npos && allDigits(rest.substr(0, dash)) &&
         allDigits(rest.substr(dash + 1));
}

// Renames are only durable once the directory itself is on disk. Some file
// systems cannot sync a directory and say EINVAL; there is nothing more to do.
int SyncDirectory(int directory) {
  const int error = SyncFile(directory);
  return error == EINVAL ? 0 : error;
}

// What stands under the name: 0 for a regular file or nothing, else the
// kReplacedBy... number. exists tells the two first cases apart.
int EntryKind(int directory, const std::string& name, struct stat& info, bool& exists) {
  exists = fstatat(directory, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
  if (!exists) return errno == ENOENT ? 0 : errno;
  if (S_ISREG(info.st_mode)) return 0;
  if (S_ISLNK(info.st_mode)) return kReplacedByLink;
  if (S_ISDIR(info.st_mode)) return kReplacedByDirectory;
  return kReplacedBySpecial;
}

// Creates a fresh temporary file next to the target; O_EXCL keeps two
// writers (or a stale leftover) from sharing one.
int CreateTemporary(int directory, const std::string& name, std::string& tempName) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempName = TemporaryPrefix(name) + std::to_string(getpid()) + "-" + std::to_string(attempt);
    const int fd = openat(directory, tempName.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd >= 0 || errno != EEXIST) return fd >= 0 ? fd : -errno;
  }
  return -EEXIST;
}

// The replacement keeps the old file's permissions (and, where allowed, its
// owner) instead of whatever the umask gives a new file.
void CopyPermissions(int tempFd, const struct stat& old) {
  fchmod(tempFd, old.st_mode & 07777);
  if (old.st_uid != geteuid() || old.st_gid != getegid()) {
    [[maybe_unused]] const int ignored = fchown(tempFd, old.st_uid, old.st_gid);
  }
}

int WriteViaTemporary(int directory, int tempFd, const std::string& tempName,
                      const std::string& name, const struct stat* old, const std::string& bytes,
                      FlushPolicy flush) {
  FileDescriptor temp(tempFd);
  if (old != nullptr) CopyPermissions(temp.Get(), *old);
  int error = WriteAll(temp.Get(), bytes);
  if (error == 0 && flush == FlushPolicy::FlushToDisk) error = SyncFile(temp.Get());
  const int closeError = temp.Close();
  if (error == 0) error = closeError;
  if (error == 0 && renameat(directory, tempName.c_str(), directory, name.c_str()) != 0) {
    error = errno;
  }
  if (error != 0) {
    unlinkat(directory, tempName.c_str(), 0);
    return error;
  }
  return flush == FlushPolicy::FlushToDisk ? SyncDirectory(directory) : 0;
}

// The fallback for a directory that allows no new file: the file itself is
// overwritten from the start and cut to the new length afterwards, so an
// interrupted rewrite at least keeps the old file's length.
int RewriteInPlace(int directory, const std::string& name, const std::string& bytes,
                   FlushPolicy flush) {
  FileDescriptor file(
      openat(directory, name.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (!file.Valid()) return errno == ELOOP ? kReplacedByLink : errno;
  struct stat info {};
  if (fstat(file.Get(), &info) != 0) return errno;
  if (!S_ISREG(info.st_mode)) return kReplacedBySpecial;
  int error = WriteAll(file.Get(), bytes);
  if (error == 0 && ftruncate(file.Get(), static_cast<off_t>(bytes.size())) != 0) error = errno;
  if (error == 0 && flush == FlushPolicy::FlushToDisk) error = SyncFile(file.Get());
  const int closeError = file.Close();
  return error != 0 ? error : closeError;
}

bool IsOlder(const struct timespec& time, const struct timespec& than) {
  return time.tv_sec < than.tv_sec || (time.tv_sec == than.tv_sec && time.tv_nsec < than.tv_nsec);
}

bool DirectoryRefusesNewFiles(int error) {
  return error == EACCES || error == EROFS || error == EPERM;
}

int ReadAll(int fd, std::size_t limit, FileReadResult& result) {
  // Read one byte past the limit so that a file that grew since fstat is
  // still caught.
  char buffer[4096];
  while (true) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (got == 0) return 0;
    result.bytes.append(buffer, static_cast<std::size_t>(got));
    if (result.bytes.size() > limit) return -1;
  }
}

int ReplaceFile(int directory, const std::string& name, const std::string& bytes,
                FlushPolicy flush) {
  struct stat old {};
  bool exists = false;
  const int kind = EntryKind(directory, name, old, exists);
  if (kind != 0) return kind;
  // A file the player made read-only stays as it is, even where the directory
  // would let a rename replace it.
  if (exists && faccessat(directory, name.c_str(), W_OK, 0) != 0) return errno;
  std::string tempName;
  const int tempFd = CreateTemporary(directory, name, tempName);
  if (tempFd >= 0) {
    return WriteViaTemporary(directory, tempFd, tempName, name, exists ? &old : nullptr, bytes,
                             flush);
  }
  const int createError = -tempFd;
  if (!DirectoryRefusesNewFiles(createError)) return createError;
  const int inPlaceError = RewriteInPlace(directory, name, bytes, flush);
  // A missing file in a locked directory is the directory's fault, not the file's.
  return inPlaceError == ENOENT ? createError : inPlaceError;
}

// The folder is held by a descriptor, so every later call works in the
// folder that was opened, whatever is renamed around it.
class PosixFileStore : public FileStore {
 public:
  explicit PosixFileStore(FlushPolicy flush) : flush(flush) {}
  ~PosixFileStore() override { Close(); }
  PosixFileStore(const PosixFileStore&) = delete;
  PosixFileStore& operator=(const PosixFileStore&) = delete;

  StoreError Open(const std::string& path) override { return StoreErrorOf(OpenFolder(path)); }
  bool IsOpen() const override { return directory >= 0; }
  void Close() override;
  std::unique_ptr<FileStore> OpenBeside(const std::string& fileName) const override;
  StoreError Lock() override { return StoreErrorOf(TakeLock()); }
  int RemoveStaleTemporaries() override { return RemoveStaleTemporariesOf(name); }
  int RemoveStaleTemporariesOf(const std::string& fileName) override;
  FileReadResult Read(std::size_t limit) const override;
  StoreError Write(const std::string& bytes) override { return StoreErrorOf(WriteFile(bytes)); }
  StoreError RemoveCreated() override { return StoreErrorOf(RemoveCreatedFile()); }
  StoreError Remove() override { return StoreErrorOf(RemoveFile()); }

 private:
  int OpenFolder(const std::string& path);
  int TakeLock();
  int WriteFile(const std::string& bytes);
  int RemoveCreatedFile();
  int RemoveFile() const;

  FlushPolicy flush;
  int directory = -1;
  std::string name;
  bool locked = false;
  struct timespec lockedAt {};
  bool created = false;
  uint64_t createdDevice = 0;
  uint64_t createdInode = 0;
};

int PosixFileStore::OpenFolder(const std::string& path) {
  Close();
  const std::string target = ResolveOnce(path);
  directory = open(DirectoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) return errno;
  name = BaseNameOf(target);
  return 0;
}

void PosixFileStore::Close() {
  // Closing the last descriptor of the directory also drops the lock.
  if (directory >= 0) close(directory);
  directory = -1;
  locked = false;
  created = false;
}

int PosixFileStore::TakeLock() {
  while (flock(directory, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EINTR) return errno;
  }
  locked = true;
  // File times come from the coarse clock; read the same one, so that a file
  // made after this moment never looks older than it.
  clock_gettime(CLOCK_REALTIME_COARSE, &lockedAt);
  return 0;
}

int PosixFileStore::RemoveStaleTemporariesOf(const std::string& fileName) {
  // Without the lock another game may be in the middle of a save.
  if (!locked) return 0;
  // The listing needs a descriptor of its own: closedir closes it.
  const int listingFd = openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listingFd < 0) return 0;
  DIR* listing = fdopendir(listingFd);
  if (listing == nullptr) {
    close(listingFd);
    return 0;
  }
  int removed = 0;
  while (const dirent* entry = readdir(listing)) {
    const std::string entryName = entry->d_name;
    struct stat info {};
    if (!IsTemporaryName(entryName, fileName)) continue;
    if (fstatat(directory, entryName.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(info.st_mode) || !IsOlder(info.st_mtim, lockedAt)) continue;
    if (unlinkat(directory, entryName.c_str(), 0) == 0) ++removed;
  }
  closedir(listing);
  return removed;
}

FileReadResult PosixFileStore::Read(std::size_t limit) const {
  FileReadResult result;
  // O_NONBLOCK keeps a FIFO planted under the file's name from hanging us;
  // it changes nothing for a regular file. The link the name may have been
  // was followed when the place was opened; one found now was put there since.
  FileDescriptor file(
      openat(directory, name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
  if (!file.Valid()) {
    result.error = StoreErrorOf(errno);
    result.status = (errno == ENOENT) ? FileReadResult::Missing : FileReadResult::Unreadable;
    return result;
  }
  struct stat info {};
  if (fstat(file.Get(), &info) != 0) {
    result.error = StoreErrorOf(errno);
    result.status = FileReadResult::Unreadable;
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    result.error =
        S_ISDIR(info.st_mode) ? StoreError::ReplacedByDirectory : StoreError::ReplacedBySpecial;
    result.status = FileReadResult::Unreadable;
    return result;
  }
  const int error = ReadAll(file.Get(), limit, result);
  if (error != 0) {
    result.status = error < 0 ? FileReadResult::TooLarge : FileReadResult::Unreadable;
    result.error = error < 0 ? StoreError::None : StoreErrorOf(error);
    result.bytes.clear();
    return result;
  }
  result.status = FileReadResult::Ok;
  return result;
}

std::unique_ptr<FileStore> PosixFileStore::OpenBeside(const std::string& fileName) const {
  if (directory < 0) return nullptr;
  auto beside = std::make_unique<PosixFileStore>(flush);
  beside->directory = fcntl(directory, F_DUPFD_CLOEXEC, 0);
  if (beside->directory < 0) return nullptr;
  beside->name = fileName;
  return beside;
}

int PosixFileStore::RemoveFile() const {
  if (directory < 0) return EBADF;
  struct stat info {};
  bool exists = false;
  if (const int kind = EntryKind(directory, name, info, exists); kind != 0 || !exists) return kind;
  return unlinkat(directory, name.c_str(), 0) != 0 ? errno : 0;
}

int PosixFileStore::WriteFile(const std::string& bytes) {
  if (directory < 0) return EBADF;
  struct stat info {};
  const bool existed = fstatat(directory, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
  const int error = ReplaceFile(directory, name, bytes, flush);
  if (error != 0) return error;
  if (!existed && fstatat(directory, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
    created = true;
    createdDevice = info.st_dev;
    createdInode = info.st_ino;
  }
  return 0;
}

int PosixFileStore::RemoveCreatedFile() {
  if (directory < 0 || !created) return 0;
  created = false;
  struct stat info {};
  if (fstatat(directory, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return 0;
  if (!S_ISREG(info.st_mode) || info.st_dev != createdDevice || info.st_ino != createdInode) {
    return 0;
  }
  if (unlinkat(directory, name.c_str(), 0) != 0) return errno;
  return flush == FlushPolicy::FlushToDisk ? SyncDirectory(directory) : 0;
}

}  // namespace

std::unique_ptr<FileStore> MakeSystemFileStore(FlushPolicy flush) {
  return std::make_unique<PosixFileStore>(flush);
}

}  // namespace molvex
