#pragma once

namespace molvex {

struct Program;

// The "Start Game" choice: the Level and Height screen, the game, the game
// over display and the high-score check.
void PlayGame(Program& program);
// The same game without the high-score check: from the Level and Height
// screen to the key after the game-over display (what a replay holds).
// Returns false when Esc left the Level and Height screen.
bool PlayGameToEnd(Program& program);

}  // namespace molvex
