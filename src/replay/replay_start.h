#pragma once

// The records a game starts from, as a replay keeps them: taken from the
// program when "Start Game" is chosen, and put back into a fresh program
// before the replay plays.

#include <cstdint>

#include "replay/replay_format.h"

namespace molvex {

struct Program;

// False when the program's state cannot be kept within a replay's bounds
// (the random generator gave too many numbers since its seed).
bool TakeReplayStart(const Program& program, uint32_t hundredthsOfDay, ReplayStart& start);

// Everything but the display: settings, keys, menu flags, the last level and
// height, holes and pieces, and the random generator where they stood.
void PutReplayStart(Program& program, const ReplayStart& start);

}  // namespace molvex
