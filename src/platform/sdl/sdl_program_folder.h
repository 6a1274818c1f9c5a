#pragma once

// The folder that holds the running program, as the system tells it.

#include <string>

namespace molvex {

// Ends with a separator; empty when the system does not say.
std::string ProgramFolder();

}  // namespace molvex
