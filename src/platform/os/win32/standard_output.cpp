/*
 * Switches standard output to untranslated bytes, flushing text already buffered first.
 */
#include "platform/os/standard_output.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace molvex {

void UseBinaryStandardOutput() {
  std::fflush(stdout);
  _setmode(_fileno(stdout), _O_BINARY);
}

}  // namespace molvex
