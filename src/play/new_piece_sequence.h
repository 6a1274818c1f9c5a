#pragma once

namespace molvex {

struct Program;

// Draws a new sequence for the Game Type, seeded from the clock.
void NewPieceSequence(Program& program);

}  // namespace molvex
