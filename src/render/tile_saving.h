#pragma once

namespace molvex {

struct Program;

// The background under every cell a game can erase, saved at its start and
// given back at its end.
void SaveBackgroundTiles(Program& program);
void FreeBackgroundTiles(Program& program);

}  // namespace molvex
