/*
 * Wraps another store so that a write or removal succeeds only after the platform's storage commit
 * has succeeded too. The inner store acts first, and its error is returned as it is, with no
 * commit attempted.
 */
#include "platform/committed_file_store.h"

#include <cerrno>

namespace molvex {
namespace {

// A commit names only a full store apart from any other failure.
StoreError CommitError(int error) {
  if (error == 0) return StoreError::None;
  // ENOSPC keeps its own result, so callers can still tell a full disk from other failures.
  return error == ENOSPC ? StoreError::DiskFull : StoreError::Failed;
}

}  // namespace

StoreError CommittedFileStore::Write(const std::string& bytes) {
  const StoreError error = store->Write(bytes);
  if (error != StoreError::None) return error;
  return CommitError(platform.CommitStorage());
}

StoreError CommittedFileStore::Remove() {
  const StoreError error = store->Remove();
  if (error != StoreError::None) return error;
  return CommitError(platform.CommitStorage());
}

std::unique_ptr<FileStore> CommittedFileStore::OpenBeside(const std::string& fileName) const {
  std::unique_ptr<FileStore> beside = store->OpenBeside(fileName);
  if (!beside) return nullptr;
  // The neighbour gets the same wrapper, so its saves are committed as well.
  return std::make_unique<CommittedFileStore>(std::move(beside), platform);
}

std::unique_ptr<FileStore> MakeCommittedFileStore(Platform& platform, FlushPolicy flush) {
  return std::make_unique<CommittedFileStore>(MakeSystemFileStore(flush), platform);
}

}  // namespace molvex
