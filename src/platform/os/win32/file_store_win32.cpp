#include <windows.h>

#include <memory>
#include <string>

#include "platform/committed_file_store.h"
#include "platform/file_store.h"
#include "platform/os/win32/wide_path.h"

namespace molvex {
namespace {

StoreError StoreErrorOf(DWORD error) {
  switch (error) {
    case ERROR_SUCCESS:
      return StoreError::None;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
      return StoreError::Missing;
    case ERROR_DIRECTORY:
      return StoreError::NoFolder;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
      return StoreError::NotPermitted;
    case ERROR_WRITE_PROTECT:
      return StoreError::ReadOnlyDisk;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return StoreError::DiskFull;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
      return StoreError::OpenElsewhere;
    case ERROR_CANT_ACCESS_FILE:
    case ERROR_CANT_RESOLVE_FILENAME:
      return StoreError::ReplacedByLink;
    default:
      return StoreError::Failed;
  }
}

StoreError LastError() { return StoreErrorOf(GetLastError()); }

// Closes the handle when the scope ends, whatever path leaves it.
class Handle {
 public:
  explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle(handle) {}
  ~Handle() { Reset(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE Get() const { return handle; }
  bool Valid() const { return handle != INVALID_HANDLE_VALUE && handle != nullptr; }
  HANDLE Release() {
    const HANDLE released = handle;
    handle = INVALID_HANDLE_VALUE;
    return released;
  }
  void Reset(HANDLE other = INVALID_HANDLE_VALUE) {
    if (Valid()) CloseHandle(handle);
    handle = other;
  }

 private:
  HANDLE handle;
};

// What stands under a name, looked at without following a link.
StoreError EntryKind(const std::wstring& path, bool& exists, DWORD& attributes) {
  attributes = GetFileAttributesW(path.c_str());
  exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (!exists) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND ? StoreError::None : StoreErrorOf(error);
  }
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return StoreError::ReplacedByLink;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return StoreError::ReplacedByDirectory;
  if (attributes & FILE_ATTRIBUTE_DEVICE) return StoreError::ReplacedBySpecial;
  return StoreError::None;
}

// The handle's file, when it is neither a folder, a link nor a device.
StoreError RegularFileKind(HANDLE file) {
  if (GetFileType(file) != FILE_TYPE_DISK) return StoreError::ReplacedBySpecial;
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(file, &info)) return LastError();
  if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return StoreError::ReplacedByLink;
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return StoreError::ReplacedByDirectory;
  return StoreError::None;
}

StoreError WriteAll(HANDLE file, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const std::size_t rest = bytes.size() - done;
    const DWORD chunk = rest > 1u << 20 ? 1u << 20 : static_cast<DWORD>(rest);
    DWORD written = 0;
    if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr)) return LastError();
    done += written;
  }
  return StoreError::None;
}

// A fresh temporary file next to the target; CREATE_NEW keeps two writers
// (or a stale leftover) from sharing one.
HANDLE CreateTemporary(const std::wstring& prefix, std::wstring& temp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = prefix + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(attempt);
    const HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

// A file written to disk before the rename that puts it in place: a crash
// then finds the old file or the new one, never a part of either.
StoreError WriteViaTemporary(const std::wstring& prefix, const std::wstring& path,
                             const std::string& bytes, FlushPolicy flush) {
  const bool toDisk = flush == FlushPolicy::FlushToDisk;
  std::wstring temp;
  Handle file(CreateTemporary(prefix, temp));
  if (!file.Valid()) return LastError();
  StoreError error = WriteAll(file.Get(), bytes);
  if (error == StoreError::None && toDisk && !FlushFileBuffers(file.Get())) error = LastError();
  file.Reset();
  // Replacing the name, whatever stands there now, never writes into it: a
  // link swapped in at the last moment is itself replaced.
  if (error == StoreError::None &&
      !MoveFileExW(temp.c_str(), path.c_str(),
                   MOVEFILE_REPLACE_EXISTING | (toDisk ? MOVEFILE_WRITE_THROUGH : 0))) {
    error = LastError();
  }
  if (error != StoreError::None) DeleteFileW(temp.c_str());
  return error;
}

// The fallback for a folder that allows no new file: the file itself is
// overwritten from the start and cut to the new length afterwards.
StoreError RewriteInPlace(const std::wstring& path, const std::string& bytes, FlushPolicy flush) {
  Handle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                          FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file.Valid()) return LastError();
  StoreError error = RegularFileKind(file.Get());
  if (error == StoreError::None) error = WriteAll(file.Get(), bytes);
  if (error == StoreError::None && !SetEndOfFile(file.Get())) error = LastError();
  if (error == StoreError::None && flush == FlushPolicy::FlushToDisk &&
      !FlushFileBuffers(file.Get())) {
    error = LastError();
  }
  return error;
}

StoreError ReadAll(HANDLE file, std::size_t limit, FileReadResult& result) {
  char buffer[4096];
  while (true) {
    DWORD got = 0;
    if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) return LastError();
    if (got == 0) return StoreError::None;
    result.bytes.append(buffer, got);
    if (result.bytes.size() > limit) {
      result.status = FileReadResult::TooLarge;
      return StoreError::None;
    }
  }
}

uint64_t FileTimeValue(const FILETIME& time) {
  return (uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}

// Windows has no calls relative to a folder's handle: the folder is named by
// its full path, and held open without leave to delete or rename it, so that
// nothing (a junction, say) can take its place while the game runs. The lock
// is a named kernel object of the file's whole path: the system removes it
// with the process, however that ends.
class Win32FileStore : public FileStore {
 public:
  explicit Win32FileStore(FlushPolicy flush) : flush(flush) {}
  ~Win32FileStore() override { Close(); }
  Win32FileStore(const Win32FileStore&) = delete;
  Win32FileStore& operator=(const Win32FileStore&) = delete;

  StoreError Open(const std::string& path) override;
  bool IsOpen() const override { return !folder.empty(); }
  void Close() override;
  std::unique_ptr<FileStore> OpenBeside(const std::string& fileName) const override;
  StoreError Lock() override;
  int RemoveStaleTemporaries() override { return RemoveStaleTemporariesNamed(name); }
  int RemoveStaleTemporariesOf(const std::string& fileName) override {
    return RemoveStaleTemporariesNamed(WidePath(fileName));
  }
  FileReadResult Read(std::size_t limit) const override;
  StoreError Write(const std::string& bytes) override;
  StoreError RemoveCreated() override;
  StoreError Remove() override;

 private:
  StoreError OpenFolder(const std::wstring& parent);
  StoreError Replace(const std::string& bytes) const;
  std::wstring Path() const { return folder + L"\\" + name; }
  std::wstring TemporaryPrefix() const { return TemporaryPrefixOf(name); }
  std::wstring TemporaryPrefixOf(const std::wstring& fileName) const {
    return folder + L"\\." + fileName + L".tmp";
  }
  int RemoveStaleTemporariesNamed(const std::wstring& fileName);

  FlushPolicy flush;
  std::wstring folder;
  std::wstring name;
  Handle folderHandle;
  Handle lock{nullptr};
  uint64_t lockedAt = 0;
  // The file a write made where there was none, by the system's numbers.
  bool created = false;
  BY_HANDLE_FILE_INFORMATION createdFile{};
};

StoreError Win32FileStore::Open(const std::string& path) {
  Close();
  std::wstring target = FullPath(WidePath(path));
  // A link is followed once, here: a link to the settings file stays a link
  // after a save. One that leads nowhere stays the name itself.
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    const std::wstring resolved = FinalPathOf(target);
    if (!resolved.empty()) target = resolved;
  }
  const std::size_t slash = target.find_last_of(L'\\');
  if (slash == std::wstring::npos || slash + 1 == target.size()) return StoreError::Missing;
  const StoreError error = OpenFolder(target.substr(0, slash + 1));
  if (error != StoreError::None) return error;
  name = target.substr(slash + 1);
  return StoreError::None;
}

StoreError Win32FileStore::OpenFolder(const std::wstring& parent) {
  folderHandle.Reset(CreateFileW(parent.c_str(), FILE_LIST_DIRECTORY,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!folderHandle.Valid()) {
    const DWORD error = GetLastError();
    const DWORD parentAttributes = GetFileAttributesW(parent.c_str());
    if (parentAttributes != INVALID_FILE_ATTRIBUTES &&
        !(parentAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
      return StoreError::NoFolder;
    }
    return StoreErrorOf(error);
  }
  // The folder as the system names it, so that two spellings of one folder
  // share one lock.
  folder = FinalPathOf(folderHandle.Get());
  if (folder.empty()) folder = parent;
  while (!folder.empty() && folder.back() == L'\\') folder.pop_back();
  return StoreError::None;
}

std::unique_ptr<FileStore> Win32FileStore::OpenBeside(const std::string& fileName) const {
  if (folder.empty()) return nullptr;
  auto beside = std::make_unique<Win32FileStore>(flush);
  if (beside->OpenFolder(folder + L"\\") != StoreError::None) return nullptr;
  beside->name = WidePath(fileName);
  return beside;
}

StoreError Win32FileStore::Remove() {
  if (folder.empty()) return StoreError::Failed;
  bool exists = false;
  DWORD attributes = 0;
  const StoreError kind = EntryKind(Path(), exists, attributes);
  if (kind != StoreError::None || !exists) return kind;
  return DeleteFileW(Path().c_str()) ? StoreError::None : LastError();
}

void Win32FileStore::Close() {
  created = false;
  lock.Reset(nullptr);
  folderHandle.Reset();
  folder.clear();
  name.clear();
}

StoreError Win32FileStore::Lock() {
  if (folder.empty()) return StoreError::Failed;
  // The lock is a named object that exists only while its holder keeps a
  // handle on it: whoever finds it there already, this process included,
  // is not the holder.
  Handle marker(CreateEventW(nullptr, TRUE, FALSE, LockName(Path()).c_str()));
  if (!marker.Valid()) return StoreError::NoLocks;
  if (GetLastError() == ERROR_ALREADY_EXISTS) return StoreError::InUse;
  lock.Reset(marker.Release());
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  lockedAt = FileTimeValue(now);
  return StoreError::None;
}

int Win32FileStore::RemoveStaleTemporariesNamed(const std::wstring& fileName) {
  // Without the lock another game may be in the middle of a save.
  if (!lock.Valid()) return 0;
  WIN32_FIND_DATAW entry;
  const std::wstring prefix = L"." + fileName + L".tmp";
  HANDLE found = FindFirstFileW((TemporaryPrefixOf(fileName) + L"*").c_str(), &entry);
  if (found == INVALID_HANDLE_VALUE) return 0;
  int removed = 0;
  do {
    const std::wstring entryName = entry.cFileName;
    const bool regular =
        (entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
    if (!regular || !IsTemporaryName(entryName, prefix)) continue;
    if (FileTimeValue(entry.ftLastWriteTime) >= lockedAt) continue;
    if (DeleteFileW((folder + L"\\" + entryName).c_str())) ++removed;
  } while (FindNextFileW(found, &entry));
  FindClose(found);
  return removed;
}

FileReadResult Win32FileStore::Read(std::size_t limit) const {
  FileReadResult result;
  // Opened without following a link, and as a folder too if it is one, so
  // that what stands under the name can be told.
  Handle file(CreateFileW(Path().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING,
                          FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.Valid()) {
    const DWORD error = GetLastError();
    result.error = StoreErrorOf(error);
    const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    result.status = missing ? FileReadResult::Missing : FileReadResult::Unreadable;
    return result;
  }
  result.error = RegularFileKind(file.Get());
  if (result.error == StoreError::None) result.error = ReadAll(file.Get(), limit, result);
  if (result.error != StoreError::None || result.status == FileReadResult::TooLarge) {
    if (result.error != StoreError::None) result.status = FileReadResult::Unreadable;
    result.bytes.clear();
    return result;
  }
  result.status = FileReadResult::Ok;
  return result;
}

bool IdentityOf(const std::wstring& path, BY_HANDLE_FILE_INFORMATION& info) {
  Handle file(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING,
                          FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  return file.Valid() && RegularFileKind(file.Get()) == StoreError::None &&
         GetFileInformationByHandle(file.Get(), &info);
}

bool SameFile(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
  return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

StoreError Win32FileStore::Write(const std::string& bytes) {
  const bool existed = GetFileAttributesW(Path().c_str()) != INVALID_FILE_ATTRIBUTES;
  const StoreError error = Replace(bytes);
  if (error == StoreError::None && !existed) created = IdentityOf(Path(), createdFile);
  return error;
}

StoreError Win32FileStore::RemoveCreated() {
  if (folder.empty() || !created) return StoreError::None;
  created = false;
  BY_HANDLE_FILE_INFORMATION now{};
  if (!IdentityOf(Path(), now) || !SameFile(now, createdFile)) return StoreError::None;
  return DeleteFileW(Path().c_str()) ? StoreError::None : LastError();
}

StoreError Win32FileStore::Replace(const std::string& bytes) const {
  if (folder.empty()) return StoreError::Failed;
  const std::wstring path = Path();
  bool exists = false;
  DWORD attributes = 0;
  const StoreError kind = EntryKind(path, exists, attributes);
  if (kind != StoreError::None) return kind;
  // A file the player made read-only stays as it is.
  if (exists && (attributes & FILE_ATTRIBUTE_READONLY)) return StoreError::NotPermitted;
  const StoreError error = WriteViaTemporary(TemporaryPrefix(), path, bytes, flush);
  if (error != StoreError::NotPermitted || !exists) return error;
  // The folder takes no new file, but the file may still be writable.
  const StoreError inPlace = RewriteInPlace(path, bytes, flush);
  return inPlace == StoreError::Missing ? error : inPlace;
}

}  // namespace

std::unique_ptr<FileStore> MakeSystemFileStore(FlushPolicy flush) {
  return std::make_unique<Win32FileStore>(flush);
}

}  // namespace molvex
