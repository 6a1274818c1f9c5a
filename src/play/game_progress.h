#pragma once

// A game's counters from the start, and its fall timer.

namespace molvex {

struct Display;
struct GameState;
class Platform;

void ResetGame(GameState& game, Display& display);
// The next timed step is measured from now.
void RestartFallTimer(GameState& game, Platform& platform);

}  // namespace molvex
