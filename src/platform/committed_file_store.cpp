#include "platform/committed_file_store.h"

namespace molvex {

StoreError CommittedFileStore::Write(const std::string& bytes) {
  const StoreError error = store->Write(bytes);
  if (error != StoreError::None) return error;
  return platform.CommitStorage() == 0 ? StoreError::None : StoreError::Failed;
}

StoreError CommittedFileStore::Remove() {
  const StoreError error = store->Remove();
  if (error != StoreError::None) return error;
  return platform.CommitStorage() == 0 ? StoreError::None : StoreError::Failed;
}

std::unique_ptr<FileStore> CommittedFileStore::OpenBeside(const std::string& fileName) const {
  std::unique_ptr<FileStore> beside = store->OpenBeside(fileName);
  if (!beside) return nullptr;
  return std::make_unique<CommittedFileStore>(std::move(beside), platform);
}

std::unique_ptr<FileStore> MakeCommittedFileStore(Platform& platform) {
  return std::make_unique<CommittedFileStore>(MakeSystemFileStore(), platform);
}

}  // namespace molvex
