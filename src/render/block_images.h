#pragma once

// Bevelled 18x12 cell images for block colours 1..8, one per way of joining,
// and the two special images.

#include "platform/graphics.h"

namespace molvex {

struct Program;

constexpr int kBlockImageWidth = 18;
constexpr int kBlockImageHeight = 12;
constexpr int kBlockColourCount = 8;

// Palette index that fills a block of colour 1..8: 1..5 keep their number,
// 6 and 7 skip the brown of index 6, and 8 (the frames) is index 15.
constexpr int BlockFillIndex(int blockColour) {
  return blockColour <= 5 ? blockColour : blockColour == 8 ? 15 : blockColour + 1;
}

struct BlockImages {
  // [colour 0..15][connectionKind 0..4][orientation 0..4]; only colours 1..8
  // and seventeen kind/orientation slots of each are built.
  Image blockImages[16][5][5];
  Image planetImage;  // 33x19
  Image dotImage;     // 2x2, palette index 10
};

// Opens the display and builds every image; ends the program (status 1) on failure.
void OpenDisplay(Program& program);
void BuildBlockImages(Program& program, int blockColour);

}  // namespace molvex
