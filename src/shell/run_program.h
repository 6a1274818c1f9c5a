#pragma once

namespace molvex {

struct Program;

// The whole program from start-up to shutdown; returns the exit status.
int RunProgram(Program& program);

}  // namespace molvex
