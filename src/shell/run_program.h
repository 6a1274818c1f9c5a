#pragma once

namespace molvex {

struct Program;

// The whole program from start-up to shutdown; returns the exit status.
// Every ProgramExit ends here: nothing escapes it to main.
int RunProgram(Program& program);

}  // namespace molvex
