#include "platform/storage_commit.h"
#include "platform/web/web_page.h"

namespace molvex {

// The game goes on only once the browser has stored the save, so a reload or
// a closed tab loses nothing that was saved. A browser that keeps no files
// (storage refused at start) saves into memory only, quietly; the page says
// that scores cannot be kept.
int CommitStorage() { return web::SyncStorage(); }

}  // namespace molvex
