#pragma once

// The little file access the game needs, kept out of game code so that the
// settings file logic stays plain and testable. Each operating system gives
// it a form of its own under platform/os/ (locks, folder handles, atomic
// renames); the tests give it one that keeps the file in memory.

#include <cstddef>
#include <memory>
#include <string>

namespace molvex {

// Everything a store can report, in its own words: the same codes, texts
// and exit statuses on every system.
enum class StoreError {
  None,
  Missing,              // nothing under the name
  NoFolder,             // a part of the path is not a folder
  NotPermitted,         // the system's permissions refuse it
  ReadOnlyDisk,         // the disk or file system takes no writes
  DiskFull,             // no space left for the new file
  InUse,                // another game holds the file's lock
  OpenElsewhere,        // another program has the file open and keeps others out
  NoLocks,              // the file system has no locks to offer
  ReplacedByLink,       // a link or junction stands under the name
  ReplacedByDirectory,  // a folder stands under the name
  ReplacedBySpecial,    // a device, FIFO or socket stands under the name
  Failed,               // any other failure of the system
};

// A short text of what went wrong ("No space left on device").
std::string StoreErrorText(StoreError error);

// How a player lets the game read a folder on this system ("chmod u+r"),
// for the advice of a message.
std::string FolderReadingAdvice();

// The exit status of a game whose last save failed with error (never 0):
// fixed numbers, listed in the README and the manual page.
int StoreErrorExitStatus(StoreError error);

struct FileReadResult {
  enum Status { Ok, Missing, Unreadable, TooLarge } status = Missing;
  std::string bytes;
  StoreError error = StoreError::None;  // why, when Unreadable
};

// The place of one file, fixed when it is opened: the folder that holds it
// (so a later change of the current folder or a renamed parent changes
// nothing, where the system allows) and its name there. A link is followed
// once, when the place is opened; later reads and writes never follow one.
// Closing the place (or destroying it) releases its lock.
class FileStore {
 public:
  virtual ~FileStore() = default;

  // Fails when the folder cannot be opened.
  virtual StoreError Open(const std::string& path) = 0;
  virtual bool IsOpen() const = 0;
  virtual void Close() = 0;
  // The place of another file in the folder of this open place, by a name of
  // its own (no link is followed), without the lock; nothing when this place
  // is not open or the folder cannot be reached again.
  virtual std::unique_ptr<FileStore> OpenBeside(const std::string& fileName) const = 0;

  // Takes a lock for as long as the place stays open; the system drops it
  // when the process dies. Returns InUse when another process holds it, or
  // another error when locks are not available.
  virtual StoreError Lock() = 0;

  // Removes the temporary files that a save killed half-way left beside the
  // file: only names this store makes for this file, only regular files,
  // only files older than the lock, and only while this place holds the
  // lock, so that a save of a game running on the same file is never cut
  // short. Returns how many were removed.
  virtual int RemoveStaleTemporaries() = 0;
  // The same for the temporary files of another file in this folder (the
  // replays beside the settings file), which this place's lock covers too.
  virtual int RemoveStaleTemporariesOf(const std::string& fileName) = 0;

  // Reads the whole file, refusing files larger than limit bytes. The file
  // is opened once, without following a link (a link put under the name
  // since the place was opened reads as ReplacedByLink), and only a regular
  // file is read.
  virtual FileReadResult Read(std::size_t limit) const = 0;

  // Replaces the file with bytes so that a crash or a full disk never leaves
  // a truncated or mixed file: a temporary file in the same folder, flushed
  // to disk, renamed over the name. Where the folder allows no new file but
  // the file itself is writable, rewrites it in place. A file that is not
  // writable is left alone, and so is anything under the name that is not a
  // regular file (ReplacedBy...).
  virtual StoreError Write(const std::string& bytes) = 0;

  // Removes the file that a Write of this place created where there was
  // none, as long as the name still holds that very file; anything else
  // under the name stays.
  virtual StoreError RemoveCreated() = 0;

  // Removes the file when it is a regular file; anything else under the name
  // is left alone (ReplacedBy...). Succeeds also when there is none.
  virtual StoreError Remove() = 0;
};

// Whether a save waits for the disk. Either way a save is atomic (a
// temporary file renamed over the name), so a reader, or a run killed
// half-way, finds the old file or the new one and never a part of either.
enum class FlushPolicy {
  // The temporary file and then its folder are flushed to disk before the
  // save counts as done, so it also outlives a crash of the system or a
  // power cut: the game's own files.
  FlushToDisk,
  // No flush: the save lasts as long as the system stays up. For the runner
  // and the tests, whose files matter only for the run, and for which
  // flushing every recorded game would set the pace.
  NoFlush,
};

// The store of the system the program runs on (platform/os/...). Its saves
// last once the platform has committed them (committed_file_store.h). Stores
// opened beside it keep its flush policy.
std::unique_ptr<FileStore> MakeSystemFileStore(FlushPolicy flush = FlushPolicy::FlushToDisk);

}  // namespace molvex
