#pragma once

#include <array>
#include <cstdint>

#include "well.h"

namespace molvex {

// 1 = the pre-filled block stays. Never cleared between games: a replay
// reuses the holes drawn last.
struct KeepMap {
  std::array<uint8_t, Well::kColumns * Well::kRows> keep{};
  uint8_t& At(int column, int row) { return keep[Well::Index(column, row)]; }
  uint8_t At(int column, int row) const { return keep[Well::Index(column, row)]; }
};

}  // namespace molvex
