#pragma once

// A store whose saves count as done only once they are in lasting storage:
// the system's store, and after each write the platform's storage commit
// (nothing to do on the desktop, the copy into the browser's storage in the
// browser).

#include <memory>

#include "platform/file_store.h"
#include "platform/platform.h"

namespace molvex {

class CommittedFileStore : public FileStore {
 public:
  CommittedFileStore(std::unique_ptr<FileStore> store, Platform& platform)
      : store(std::move(store)), platform(platform) {}

  StoreError Open(const std::string& path) override { return store->Open(path); }
  bool IsOpen() const override { return store->IsOpen(); }
  void Close() override { store->Close(); }
  std::unique_ptr<FileStore> OpenBeside(const std::string& fileName) const override;
  StoreError Lock() override { return store->Lock(); }
  int RemoveStaleTemporaries() override { return store->RemoveStaleTemporaries(); }
  int RemoveStaleTemporariesOf(const std::string& fileName) override {
    return store->RemoveStaleTemporariesOf(fileName);
  }
  FileReadResult Read(std::size_t limit) const override { return store->Read(limit); }
  StoreError Write(const std::string& bytes) override;
  StoreError RemoveCreated() override { return store->RemoveCreated(); }
  StoreError Remove() override;

 private:
  std::unique_ptr<FileStore> store;
  Platform& platform;
};

// This system's store, its saves committed by platform before they count as
// done.
std::unique_ptr<FileStore> MakeCommittedFileStore(Platform& platform,
                                                  FlushPolicy flush = FlushPolicy::FlushToDisk);

}  // namespace molvex
