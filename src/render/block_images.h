#pragma once

// Bevelled 18x12 cell images for block colours 1..8, one per way of joining,
// and the two special images.

#include "platform/graphics.h"

namespace molvex {

constexpr int kBlockImageWidth = 18;
constexpr int kBlockImageHeight = 12;
constexpr int kBlockColourCount = 8;

struct BlockImages {
  // [colour 0..15][connectionKind 0..4][orientation 0..4]; only colours 1..8
  // and seventeen kind/orientation slots of each are built.
  Image blockImages[16][5][5];
  Image planetImage;  // 33x19
  Image dotImage;     // 2x2, palette index 10
};

}  // namespace molvex
