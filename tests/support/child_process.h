#pragma once

// Runs one of the built programs as a child process, the way a shell would,
// for tests of what a user sees: exit status, standard output and error.

#include <string>
#include <vector>

namespace molvex::test {

struct ChildRun {
  int status = -1;  // 128 + the signal when a signal ended it
  std::string out;
  std::string err;
};

struct ChildSetup {
  std::string workDir;                // the child's working directory
  std::string filesDir;               // where stdout.txt and stderr.txt are kept
  std::string input = "/dev/null";    // the file on its standard input
  std::string output;                 // its standard output, if not stdout.txt in filesDir
  std::vector<std::string> unsetEnv;  // variables the child does not inherit
};

// args[0] is the program's path. Fails the test when it cannot be started.
ChildRun RunChild(std::vector<std::string> args, const ChildSetup& setup);

}  // namespace molvex::test
