#pragma once

namespace molvex {

struct GameLayout;
struct PieceSequence;
class Platform;
class Random;

// Draws a new sequence for the Game Type, seeded from the clock.
void NewPieceSequence(PieceSequence& sequence, const GameLayout& layout, Random& random,
                      Platform& platform);
// Draws a sequence for the Game Type from the random generator as it stands.
void DrawPieceSequence(PieceSequence& sequence, const GameLayout& layout, Random& random);

}  // namespace molvex
