#pragma once

// A fresh directory for one test's files, made under the system's temporary
// directory and removed again with everything in it. Only a directory this
// object made is ever removed: when none can be made the constructor throws
// (the test fails) instead of handing out a directory that holds other files.

#include <string>

namespace molvex::test {

class TemporaryDirectory {
 public:
  // The directory's name starts with prefix ("molvex-test").
  explicit TemporaryDirectory(const std::string& prefix);
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  const std::string& Path() const { return path; }

 private:
  std::string path;
};

}  // namespace molvex::test
