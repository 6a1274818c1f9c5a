#pragma once

// Where the README of the running installation is. An installation may be
// put under another prefix than the build was configured for (cmake
// --install --prefix): the README is then found from the program's own
// folder, since the program and the documents keep their places under the
// prefix.

#include <string>

namespace molvex {

struct InstalledLayout {
  const char* gamesDir;        // the program's folder under the prefix ("games")
  const char* docDir;          // the documents' folder under the prefix
  const char* configuredPath;  // the README where the build put it
};

// programFolder is the folder that holds the running program, empty when
// unknown. Where it is not gamesDir under some prefix, or that prefix holds
// no README, the configured path.
std::string InstalledReadmePath(const std::string& programFolder, const InstalledLayout& layout);

}  // namespace molvex
