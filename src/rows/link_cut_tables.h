#pragma once

// How a block's join changes when the row next to it is removed. Each rule
// maps a (connectionKind, orientation) pair to the pair without the cut link;
// every pair not listed keeps its value.

#include <array>
#include <cstdint>

namespace molvex {

struct LinkCut {
  uint8_t kindBefore;
  uint8_t orientationBefore;
  uint8_t kindAfter;
  uint8_t orientationAfter;
};

// For the block just above a removed row: it loses its link downwards.
inline constexpr std::array<LinkCut, 8> kCutDownwardLink = {{
    {1, 4, 0, 0},  // down
    {2, 3, 1, 3},  // right + down
    {2, 4, 1, 1},  // down + left
    {3, 2, 2, 2},  // up + right + down
    {3, 3, 4, 3},  // right + down + left
    {3, 4, 2, 1},  // down + left + up
    {4, 2, 1, 2},  // up + down
    {4, 4, 1, 2},  // up + down
}};

// For the block just below a removed row: it loses its link upwards.
inline constexpr std::array<LinkCut, 8> kCutUpwardLink = {{
    {1, 2, 0, 0},  // up
    {2, 1, 1, 1},  // left + up
    {2, 2, 1, 3},  // up + right
    {3, 1, 4, 1},  // left + up + right
    {3, 2, 2, 3},  // up + right + down
    {3, 4, 2, 4},  // down + left + up
    {4, 2, 1, 4},  // up + down
    {4, 4, 1, 4},  // up + down
}};

}  // namespace molvex
