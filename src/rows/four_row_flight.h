#pragma once

namespace molvex {

struct Display;
struct GameLayout;
struct Settings;
class Well;

// The reward for four rows at once: a dot flies across the screen behind the blocks.
void FourRowFlight(Display& display, const Well& well, const GameLayout& layout,
                   const Settings& settings);

}  // namespace molvex
