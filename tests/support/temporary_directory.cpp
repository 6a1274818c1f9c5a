#include "support/temporary_directory.h"

#include <filesystem>
#include <random>
#include <stdexcept>
#include <system_error>

namespace molvex::test {

namespace fs = std::filesystem;

TemporaryDirectory::TemporaryDirectory(const std::string& prefix) {
  const fs::path base = fs::temp_directory_path();
  std::random_device seed;
  std::mt19937 names(seed());
  std::error_code error;
  // create_directory says false for a name that is taken (by anything, a
  // link included), so a directory it made is a new one of our own.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path candidate = base / (prefix + "-" + std::to_string(names()));
    if (fs::create_directory(candidate, error)) {
      path = candidate.string();
      return;
    }
    if (error) break;
  }
  throw std::runtime_error("cannot create a temporary directory under " + base.string() +
                           (error ? ": " + error.message() : std::string()));
}

TemporaryDirectory::~TemporaryDirectory() {
  std::error_code ignored;
  // A test may have taken its own write permission away to try a save.
  fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path, ignored);
}

}  // namespace molvex::test
