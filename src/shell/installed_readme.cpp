/*
 * Works back from the program's folder to the installation prefix, then looks for the README under
 * it. Whatever does not fit yields the configured path.
 */
#include "shell/installed_readme.h"

#include <filesystem>
#include <system_error>

namespace molvex {

std::string InstalledReadmePath(const std::string& programFolder, const InstalledLayout& layout) {
  namespace fs = std::filesystem;
  const fs::path games = fs::path(layout.gamesDir).lexically_normal();
  const fs::path docs(layout.docDir);
  if (programFolder.empty() || games.is_absolute() || docs.is_absolute()) {
    return layout.configuredPath;
  }
  // The prefix is what is left of the folder once gamesDir is taken off its end.
  fs::path prefix = fs::path(programFolder).lexically_normal();
  // A trailing slash leaves an empty last part, which would match no folder name.
  if (!prefix.has_filename()) prefix = prefix.parent_path();
  // With gamesDir "games", /opt/m/games leaves /opt/m.
  for (auto part = games.end(); part != games.begin();) {
    --part;
    if (part->empty()) continue;
    if (prefix.filename() != *part) return layout.configuredPath;
    prefix = prefix.parent_path();
  }
  const fs::path readme = prefix / docs / "README.md";
  // With an error code, a failed lookup counts as no README instead of throwing.
  std::error_code error;
  return fs::is_regular_file(readme, error) ? readme.string() : layout.configuredPath;
}

}  // namespace molvex
