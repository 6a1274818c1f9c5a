#include "platform/os/standard_output.h"

namespace molvex {

// POSIX streams are bytes already.
void UseBinaryStandardOutput() {}

}  // namespace molvex
