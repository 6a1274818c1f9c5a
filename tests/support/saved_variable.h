#pragma once

// Tests that change the environment put each variable back as it was (or
// unset) when they end, so that no later test in the process sees the change.

#include <cstdlib>
#include <optional>
#include <string>

namespace molvex::test {

class SavedVariable {
 public:
  explicit SavedVariable(const char* name) : name(name) {
    if (const char* value = std::getenv(name)) saved = value;
  }
  ~SavedVariable() {
    if (saved) {
      setenv(name, saved->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  SavedVariable(const SavedVariable&) = delete;
  SavedVariable& operator=(const SavedVariable&) = delete;

 private:
  const char* name;
  std::optional<std::string> saved;
};

}  // namespace molvex::test
