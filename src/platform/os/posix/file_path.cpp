/*
 * Joins with one '/': "a" and "a/" both give "a/b" for "b".
 */
#include "platform/os/file_path.h"

namespace molvex {

std::string PathInFolder(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '/') return folder + name;
  return folder + '/' + name;
}

}  // namespace molvex
