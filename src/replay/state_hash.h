#pragma once

// What a replay checks after every landed piece: the well's play cells, the
// score, the rows and the level, folded into one number.

#include <cstdint>

namespace molvex {

struct Program;

uint32_t HashGameState(const Program& program);

}  // namespace molvex
