#pragma once

// Standard output as bytes: what the headless runner writes there (PNG
// pictures, JSON lines) must reach its reader unchanged.

namespace molvex {

// Windows' C library turns each "\n" written to a text stream into CR LF.
void UseBinaryStandardOutput();

}  // namespace molvex
