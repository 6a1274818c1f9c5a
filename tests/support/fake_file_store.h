#pragma once

// A file store that keeps its one file in memory and fails where a test
// tells it to, for tests of what the game makes of what a store reports,
// the same on every system.

#include <memory>
#include <optional>
#include <string>

#include "platform/file_store.h"

namespace molvex::test {

class FakeFileStore : public FileStore {
 public:
  StoreError Open(const std::string& path) override {
    opened = openError == StoreError::None;
    if (opened) openedPath = path;
    return openError;
  }
  bool IsOpen() const override { return opened; }
  void Close() override { opened = false; }
  // Other files of the folder are kept by stores of their own.
  std::unique_ptr<FileStore> OpenBeside(const std::string& fileName) const override {
    if (!opened) return nullptr;
    auto beside = std::make_unique<FakeFileStore>();
    beside->opened = true;
    beside->openedPath = fileName;
    return beside;
  }
  StoreError Lock() override { return lockError; }
  int RemoveStaleTemporaries() override { return 0; }
  int RemoveStaleTemporariesOf(const std::string&) override { return 0; }
  FileReadResult Read(std::size_t limit) const override {
    FileReadResult result;
    if (readError != StoreError::None) {
      result.status = FileReadResult::Unreadable;
      result.error = readError;
    } else if (file) {
      result.status = file->size() > limit ? FileReadResult::TooLarge : FileReadResult::Ok;
      if (result.status == FileReadResult::Ok) result.bytes = *file;
    }
    return result;
  }
  StoreError Write(const std::string& bytes) override {
    ++writes;
    if (writeError != StoreError::None) return writeError;
    created = created || !file;
    file = bytes;
    return StoreError::None;
  }
  StoreError Remove() override {
    file.reset();
    return StoreError::None;
  }
  StoreError RemoveCreated() override {
    if (created) file.reset();
    created = false;
    return StoreError::None;
  }

  // The file's bytes; nothing when there is no file.
  std::optional<std::string> file;
  bool created = false;
  StoreError openError = StoreError::None;
  StoreError lockError = StoreError::None;
  StoreError readError = StoreError::None;
  StoreError writeError = StoreError::None;
  int writes = 0;
  bool opened = false;
  std::string openedPath;
};

}  // namespace molvex::test
