#pragma once

namespace molvex {

struct Display;
struct GameLayout;

// The background under every cell a game can erase, saved at its start and
// given back at its end.
void SaveBackgroundTiles(Display& display, const GameLayout& layout);
void FreeBackgroundTiles(Display& display, const GameLayout& layout);

}  // namespace molvex
