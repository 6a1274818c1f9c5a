#pragma once

namespace molvex {

struct Program;

// The "Enter Name:" screen; fills table row 1..20 with the game's result and
// saves the file.
void EnterHighScoreName(Program& program, int row);

}  // namespace molvex
