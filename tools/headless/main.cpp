// The scripted runner: the whole program on the headless backend.

#include <iostream>
#include <string>
#include <vector>

#include "headless/runner.h"
#include "headless/runner_options.h"
#include "platform/os/standard_output.h"

int main(int argc, char** argv) {
  // Set before anything is written, so that the whole output goes out in the same mode.
  molvex::UseBinaryStandardOutput();
  const std::vector<std::string> args(argv + 1, argv + argc);
  molvex::RunnerOptions options;
  std::string error;
  if (!molvex::ParseRunnerOptions(args, options, error)) {
    std::cerr << "molvex-headless: " << error << '\n' << molvex::kRunnerUsage;
    return molvex::kRunnerUsageError;
  }
  // Requested help goes to standard output with status 0, while the usage after a bad command line
  // goes to standard error.
  if (options.help) {
    std::cout << molvex::kRunnerUsage;
    return 0;
  }
  return molvex::RunHeadless(options, std::cin, std::cout, std::cerr);
}
