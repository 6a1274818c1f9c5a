#pragma once

// A game's counters from the start, and its fall timer.

namespace molvex {

struct Program;

void ResetGame(Program& program);
// The next timed step is measured from now.
void RestartFallTimer(Program& program);

}  // namespace molvex
