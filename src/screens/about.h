#pragma once

namespace molvex {

struct Program;

// The About screen: six lines of history, until a key.
void ShowAbout(Program& program);

}  // namespace molvex
