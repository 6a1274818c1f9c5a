#include <cerrno>

#include "platform/storage_commit.h"
#include "platform/web/web_page.h"

namespace molvex {

// The game goes on only once the browser has stored the save, so a reload or
// a closed tab loses nothing that was saved. A browser that keeps no files
// (storage refused at start) saves into memory only, quietly; the page says
// that scores cannot be kept. A commit that fails is a failed save, tried
// again at the next one.
int CommitStorage() {
  switch (web::SyncStorage()) {
    case web::kStorageKept:
      return 0;
    case web::kStorageFull:
      return ENOSPC;
    default:
      return EIO;
  }
}

}  // namespace molvex
