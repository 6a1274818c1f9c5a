#pragma once

// A store whose saves count as done only once they are in lasting storage:
// the system's store, and after each write the storage commit (nothing to
// do on the desktop, the copy into the browser's storage in the browser).

#include <memory>

#include "platform/file_store.h"

namespace molvex {

class CommittedFileStore : public FileStore {
 public:
  explicit CommittedFileStore(std::unique_ptr<FileStore> store) : store(std::move(store)) {}

  StoreError Open(const std::string& path) override { return store->Open(path); }
  bool IsOpen() const override { return store->IsOpen(); }
  void Close() override { store->Close(); }
  std::unique_ptr<FileStore> OpenBeside(const std::string& fileName) const override;
  StoreError Lock() override { return store->Lock(); }
  int RemoveStaleTemporaries() override { return store->RemoveStaleTemporaries(); }
  FileReadResult Read(std::size_t limit) const override { return store->Read(limit); }
  StoreError Write(const std::string& bytes) override;
  StoreError RemoveCreated() override { return store->RemoveCreated(); }
  StoreError Remove() override;

 private:
  std::unique_ptr<FileStore> store;
};

// The store of the system the program runs on (platform/os/...).
std::unique_ptr<FileStore> MakeSystemFileStore();

}  // namespace molvex
