#include "settings/game_options.h"

#include "shell/program.h"

namespace molvex {

// Placeholder until the Game Options screen lands: returns to the menu at once.
void RunGameOptions(Program&) {}

}  // namespace molvex
