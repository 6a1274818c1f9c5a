#include "platform/os/file_path.h"

#include <algorithm>

namespace molvex {

std::string PathInFolder(const std::string& folder, const std::string& name) {
  std::string path = folder;
  std::replace(path.begin(), path.end(), '/', '\\');
  // "C:" names the drive's current folder, as "C:HIGH.MLV" does the file in it.
  const bool driveAlone = path.size() == 2 && path[1] == ':';
  if (!path.empty() && path.back() != '\\' && !driveAlone) path += '\\';
  return path + name;
}

}  // namespace molvex
