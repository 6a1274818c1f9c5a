#pragma once

// As SDL's video starts, the X library reads the locale's Compose table, some
// thousands of lines, to build the input method's tree of dead keys and
// Compose sequences: about half of that start. The library keeps the tree
// compiled in a cache folder and maps it on the next start, but only in a
// folder the user named (XCOMPOSECACHE) or made (~/.compose-cache), and never
// for root or a set-id program; by default it parses every time.

#include <string>

namespace molvex {

struct ComposeCacheNames {
  const char* namedCache;  // XCOMPOSECACHE
  const char* cacheHome;   // XDG_CACHE_HOME
  const char* home;        // HOME
  // The library's own condition for a cache: real and effective ids agree,
  // the user is not root and HOME is set.
  bool cacheAllowed;
};

// The folder to offer the library: molvex/compose in the user's cache folder
// (XDG_CACHE_HOME, else ~/.cache; absolute paths only). Empty where the player
// named a cache of their own, where the library keeps none, or where no cache
// folder is known.
std::string ComposeCacheFolder(const ComposeCacheNames& names);

// Before SDL starts its X11 driver: makes that folder (mode 0700) and names it
// in XCOMPOSECACHE. Nothing changes where a cache folder of the library's own
// is there (the user's or the system's), where no X display is named, or
// where the folder cannot be made or could be written by others (the library
// would refuse it). Any failure only leaves the table to be parsed as before.
// On Windows there is nothing to do.
void OfferComposeCache();

}  // namespace molvex
