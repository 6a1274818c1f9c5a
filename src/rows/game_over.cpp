#include "rows/game_over.h"

#include "shell/program.h"

namespace molvex {

// Placeholder until the game-over display lands.
void ShowGameOver(Program&) {}

}  // namespace molvex
