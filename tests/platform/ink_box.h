#pragma once

// Where text or drawing left ink (any non-zero index) on the active page.

#include <algorithm>

#include "platform/graphics.h"

namespace molvex::test {

struct InkBox {
  int minX = kScreenWidth, minY = kScreenHeight, maxX = -1, maxY = -1;
  int count = 0;
  bool Empty() const { return count == 0; }
  int Width() const { return maxX - minX + 1; }
};

inline InkBox InkOf(const GraphicsDevice& gfx) {
  InkBox box;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (gfx.PixelAt(gfx.ActivePage(), x, y) == 0) continue;
      box.minX = std::min(box.minX, x), box.maxX = std::max(box.maxX, x);
      box.minY = std::min(box.minY, y), box.maxY = std::max(box.maxY, y);
      ++box.count;
    }
  }
  return box;
}

}  // namespace molvex::test
