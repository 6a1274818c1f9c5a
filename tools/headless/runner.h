#pragma once

#include <iosfwd>

#include "headless/runner_options.h"

namespace molvex {

// Runs the whole program as the options say and writes the requested
// outputs. Returns the runner's exit status.
int RunHeadless(const RunnerOptions& options, std::istream& in, std::ostream& out,
                std::ostream& err);

}  // namespace molvex
