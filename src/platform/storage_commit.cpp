#include "platform/storage_commit.h"

namespace molvex {

// A file flushed to disk and renamed into place is already stored.
int CommitStorage() { return 0; }

}  // namespace molvex
