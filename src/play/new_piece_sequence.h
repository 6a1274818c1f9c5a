#pragma once

namespace molvex {

struct Program;

// Draws a new sequence for the Game Type, seeded from the clock.
void NewPieceSequence(Program& program);
// Draws a sequence for the Game Type from the random generator as it stands.
void DrawPieceSequence(Program& program);

}  // namespace molvex
