#pragma once

// The last step of every save: making the files written so far outlive the
// program. On the desktop the flushed and renamed file already does; the
// browser keeps its files in memory until they are copied to its storage.

namespace molvex {

// Returns 0, or the errno of a commit that failed (the save then failed).
int CommitStorage();

}  // namespace molvex
