#pragma once

// HIGH.MLV: the seven play keys, the seven options and both top-ten tables,
// one value per CR LF line.

#include <cstddef>
#include <memory>
#include <string>

#include "platform/file_store.h"

namespace molvex {

// A real file is well under a kilobyte; anything larger than this is not ours.
constexpr std::size_t kSettingsFileSizeLimit = 64 * 1024;

struct SettingsFile {
  std::string path = "HIGH.MLV";
  // Fixed, and locked, by the load: every save goes to the file that was
  // loaded, whatever is put under its name later.
  // Its saves made to last by the platform (MakeCommittedFileStore).
  std::unique_ptr<FileStore> store;
  // A save that failed is tried again at the next save and at exit.
  bool savePending = false;
  StoreError lastError = StoreError::None;
};

}  // namespace molvex
