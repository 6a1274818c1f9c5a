#pragma once

namespace molvex {

struct Program;

// The reward for four rows at once: a dot flies across the screen behind the blocks.
void FourRowFlight(Program& program);

}  // namespace molvex
