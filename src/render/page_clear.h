#pragma once

#include "platform/graphics.h"

namespace molvex {

// Clears the whole drawing page to black; leaves the empty fill in colour 0.
inline void ClearPage(GraphicsDevice& gfx) {
  gfx.SetFillStyle(EmptyFill, 0);
  gfx.Bar(0, 0, kScreenWidth, kScreenHeight);
}

}  // namespace molvex
