#pragma once

// The Set Controls screen: the player types a key for each of the seven play
// actions; leaving with Enter stores them and saves the file.

namespace molvex {

struct Program;

void RunSetControls(Program& program);

}  // namespace molvex
