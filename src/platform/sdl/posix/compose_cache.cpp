#include "platform/sdl/compose_cache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace molvex {
namespace {

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

bool Exists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

// The library's own test of a cache folder: a folder of this user's that no
// one else can write to.
bool IsPrivateFolder(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
         (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

constexpr const char* kBelowCacheHome[] = {"molvex", "compose"};

std::string CacheHome(const ComposeCacheNames& names) {
  if (IsAbsolute(names.cacheHome)) return names.cacheHome;
  if (IsAbsolute(names.home)) return std::string(names.home) + "/.cache";
  return "";
}

// The user's cache folder too is made when missing, as its users do.
bool MakeFolders(std::string path) {
  if (mkdir(path.c_str(), 0700) != 0 && !Exists(path)) return false;
  for (const char* part : kBelowCacheHome) {
    path += '/';
    path += part;
    if (mkdir(path.c_str(), 0700) != 0 && !Exists(path)) return false;
  }
  return true;
}

}  // namespace

std::string ComposeCacheFolder(const ComposeCacheNames& names) {
  if (names.namedCache != nullptr || !names.cacheAllowed) return "";
  std::string folder = CacheHome(names);
  if (folder.empty()) return "";
  for (const char* part : kBelowCacheHome) folder += std::string("/") + part;
  return folder;
}

void OfferComposeCache() {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == '\0') return;
  const char* home = std::getenv("HOME");
  // The library looks for its cache only where HOME is set, even in a folder
  // named elsewhere.
  const bool allowed =
      getuid() == geteuid() && getgid() == getegid() && geteuid() != 0 && home != nullptr;
  const ComposeCacheNames names{std::getenv("XCOMPOSECACHE"), std::getenv("XDG_CACHE_HOME"), home,
                                allowed};
  const std::string folder = ComposeCacheFolder(names);
  if (folder.empty()) return;
  // Where the library has a cache of its own, it is left to use it.
  if (Exists("/var/cache/libx11/compose") ||
      (IsAbsolute(home) && Exists(std::string(home) + "/.compose-cache"))) {
    return;
  }
  if (!MakeFolders(CacheHome(names)) || !IsPrivateFolder(folder)) return;
  setenv("XCOMPOSECACHE", folder.c_str(), 0);
}

}  // namespace molvex
