#pragma once

// Molvex's icon: four T pieces of the game's own block images turning about
// the middle of a 4x4 square, drawn by the game's render code on the
// headless device and resampled to square sizes; the sizes up to 32 pixels
// are drawn for their size instead, each cell a square of whole pixels in
// the block images' colours.

#include <cstdint>
#include <vector>

namespace molvex {

// size x size pixels, RGBA, row by row; transparent around the pieces.
std::vector<uint8_t> DrawIcon(int size);

}  // namespace molvex
