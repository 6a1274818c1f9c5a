#pragma once

namespace molvex {

struct Program;

// The "Start Game" choice: the Level and Height screen, the game, the game
// over display and the high-score check.
void PlayGame(Program& program);

}  // namespace molvex
