#include "play/play_game.h"

#include "shell/program.h"

namespace molvex {

// Placeholder until the play loop lands: "Start Game" returns to the menu at once.
void PlayGame(Program&) {}

}  // namespace molvex
