#pragma once

namespace molvex {

struct Program;

// The game itself, on the level and height chosen: the play screen and the
// well, then one piece after another until the well is full or Esc ends it.
// The platform knows the play keys meanwhile.
void PlayPieces(Program& program);

}  // namespace molvex
