#include "platform/file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace molvex {
namespace {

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

// Writes through a symbolic link to the file it names, so that a link to the
// settings file stays a link after a save.
std::string ResolveTarget(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved) == nullptr) return path;
  return resolved;
}

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Renames are only durable once the directory itself is on disk. Some file
// systems cannot sync a directory and say EINVAL; there is nothing more to do.
int SyncDirectory(const std::string& directory) {
  FileDescriptor dir(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.Valid()) return errno;
  const int error = SyncFile(dir.Get());
  return error == EINVAL ? 0 : error;
}

// Creates a fresh temporary file next to target; O_EXCL keeps two writers (or
// a stale leftover) from sharing one.
int CreateTemporary(const std::string& target, std::string& tempPath) {
  const std::string directory = DirectoryOf(target);
  const std::string base = target.substr(target.find_last_of('/') + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath =
        directory + "/." + base + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(attempt);
    const int fd = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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

int WriteViaTemporary(int tempFd, const std::string& tempPath, const std::string& target,
                      const std::string& bytes) {
  FileDescriptor temp(tempFd);
  struct stat old {};
  if (stat(target.c_str(), &old) == 0) CopyPermissions(temp.Get(), old);
  int error = WriteAll(temp.Get(), bytes);
  if (error == 0) error = SyncFile(temp.Get());
  const int closeError = temp.Close();
  if (error == 0) error = closeError;
  if (error == 0 && rename(tempPath.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    unlink(tempPath.c_str());
    return error;
  }
  return SyncDirectory(DirectoryOf(target));
}

// The fallback for a directory that allows no new file: the file itself is
// overwritten from the start and cut to the new length afterwards, so an
// interrupted rewrite at least keeps the old file's length.
int RewriteInPlace(const std::string& target, const std::string& bytes) {
  FileDescriptor file(open(target.c_str(), O_WRONLY | O_CLOEXEC));
  if (!file.Valid()) return errno;
  int error = WriteAll(file.Get(), bytes);
  if (error == 0 && ftruncate(file.Get(), static_cast<off_t>(bytes.size())) != 0) error = errno;
  if (error == 0) error = SyncFile(file.Get());
  const int closeError = file.Close();
  return error != 0 ? error : closeError;
}

bool DirectoryRefusesNewFiles(int error) {
  return error == EACCES || error == EROFS || error == EPERM;
}

}  // namespace

FileReadResult ReadWholeFile(const std::string& path, std::size_t limit) {
  FileReadResult result;
  // O_NONBLOCK keeps a FIFO planted under the file's name from hanging us;
  // it changes nothing for a regular file.
  FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!file.Valid()) {
    result.error = errno;
    result.status = (errno == ENOENT) ? FileReadResult::Missing : FileReadResult::Unreadable;
    return result;
  }
  struct stat info {};
  if (fstat(file.Get(), &info) != 0) {
    result.error = errno;
    result.status = FileReadResult::Unreadable;
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    result.error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    result.status = FileReadResult::Unreadable;
    return result;
  }
  // Read one byte past the limit so that a file that grew since fstat is
  // still caught.
  char buffer[4096];
  while (true) {
    const ssize_t got = read(file.Get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      result.error = errno;
      result.status = FileReadResult::Unreadable;
      result.bytes.clear();
      return result;
    }
    if (got == 0) break;
    result.bytes.append(buffer, static_cast<std::size_t>(got));
    if (result.bytes.size() > limit) {
      result.status = FileReadResult::TooLarge;
      result.bytes.clear();
      return result;
    }
  }
  result.status = FileReadResult::Ok;
  return result;
}

int WriteFileAtomically(const std::string& path, const std::string& bytes) {
  const std::string target = ResolveTarget(path);
  // A file the player made read-only stays as it is, even where the directory
  // would let a rename replace it.
  if (access(target.c_str(), F_OK) == 0 && access(target.c_str(), W_OK) != 0) return errno;
  std::string tempPath;
  const int tempFd = CreateTemporary(target, tempPath);
  if (tempFd >= 0) return WriteViaTemporary(tempFd, tempPath, target, bytes);
  const int createError = -tempFd;
  if (!DirectoryRefusesNewFiles(createError)) return createError;
  const int inPlaceError = RewriteInPlace(target, bytes);
  // A missing file in a locked directory is the directory's fault, not the file's.
  return inPlaceError == ENOENT ? createError : inPlaceError;
}

}  // namespace molvex
