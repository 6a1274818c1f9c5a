#pragma once

// The pre-filled rows of a starting height and the holes knocked into them.

#include <array>
#include <cstdint>

#include "play/well.h"

namespace molvex {

struct Program;

// 1 = the pre-filled block stays. Never cleared between games: a replay
// reuses the holes drawn last.
struct KeepMap {
  std::array<uint8_t, Well::kColumns * Well::kRows> keep{};
  uint8_t& At(int column, int row) { return keep[Well::Index(column, row)]; }
};

void PrepareWell(Program& program);
void PopBlock(Program& program, int column, int row);

}  // namespace molvex
