/*
 * Declares the entry point of the Game Options screen.
 */
#pragma once

namespace molvex {

struct Program;

void RunGameOptions(Program& program);

}  // namespace molvex
