#pragma once

// The little file access the game needs, kept out of game code so that the
// settings file logic stays plain and testable. Every call that depends on
// the operating system (locks, directory handles, renames) stays in
// file_store.cpp, so that another target can give it a form of its own.

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

namespace molvex {

struct FileReadResult {
  enum Status { Ok, Missing, Unreadable, TooLarge } status = Missing;
  std::string bytes;
  int error = 0;  // errno when Unreadable
};

// What a save found under the file's name instead of the regular file it
// expects there. Each is reported as an error number of its own.
inline constexpr int kReplacedByLink = ELOOP;
inline constexpr int kReplacedByDirectory = EISDIR;
inline constexpr int kReplacedBySpecial = ENODEV;

// The place of one file, fixed when it is opened: the directory that holds
// it (kept open, so a later change of directory or a renamed parent changes
// nothing) and its name there. A symbolic link is followed once, when the
// place is opened; later reads and writes never follow one. Moves, never
// copies; closing the place releases its lock.
class FilePlace {
 public:
  FilePlace() = default;
  ~FilePlace();
  FilePlace(FilePlace&& other) noexcept;
  FilePlace& operator=(FilePlace&& other) noexcept;
  FilePlace(const FilePlace&) = delete;
  FilePlace& operator=(const FilePlace&) = delete;

  // Returns 0 or the errno of opening the directory.
  int Open(const std::string& path);
  // The place of another file in the directory of an open place, by a name
  // of its own (no link is followed). Returns 0 or the errno.
  int OpenBeside(const FilePlace& other, const std::string& fileName);
  bool IsOpen() const { return directory >= 0; }
  void Close();

  // Takes an advisory lock for as long as the place stays open; the kernel
  // drops it when the process dies. The lock sits on the directory, because
  // every save puts a new file under the name. Returns 0, EWOULDBLOCK when
  // another process holds it, or another errno when locks are not available.
  int Lock();

  // Removes the temporary files that a save killed half-way left beside the
  // file: only names this store makes for this file, only regular files, and
  // only files older than the lock, and only while this place holds the lock,
  // so that a save of a game running on the same file is never cut short.
  // Returns how many were removed.
  int RemoveStaleTemporaries();

  // Reads the whole file, refusing files larger than limit bytes. The file
  // is opened once, without following a link (a link put under the name
  // since the place was opened reads as kReplacedByLink), and only a regular
  // file is read.
  FileReadResult Read(std::size_t limit) const;

  // Replaces the file with bytes so that a crash or a full disk never leaves
  // a truncated or mixed file: a temporary file in the same directory,
  // flushed to disk, renamed over the name. Where the directory allows no new
  // file but the file itself is writable, rewrites it in place. A file that
  // is not writable is left alone, and so is anything under the name that is
  // not a regular file (kReplacedBy...). Returns 0 or the errno.
  int Write(const std::string& bytes);

  // Removes the file that a Write of this place created where there was
  // none, as long as the name still holds that very file; anything else
  // under the name stays. Returns 0 or the errno.
  int RemoveCreated();

  // Removes the file when it is a regular file; anything else under the name
  // is left alone (kReplacedBy...). Returns 0, also when there is none, or
  // the errno.
  int Remove() const;

 private:
  int directory = -1;
  std::string name;
  bool locked = false;
  struct timespec lockedAt {};
  bool created = false;
  uint64_t createdDevice = 0;
  uint64_t createdInode = 0;
};

}  // namespace molvex
