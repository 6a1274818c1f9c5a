#pragma once

namespace molvex {

struct Program;

// One game, from the Level and Height screen to the high-score check.
void PlayGame(Program& program);

}  // namespace molvex
