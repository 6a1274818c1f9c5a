#pragma once

namespace molvex {

// Palette index that fills a block of colour 1..8: 1..5 keep their number,
// 6 and 7 skip the brown of index 6, and 8 (the frames) is index 15.
constexpr int BlockFillIndex(int blockColour) {
  return blockColour <= 5 ? blockColour : blockColour == 8 ? 15 : blockColour + 1;
}

}  // namespace molvex
