#pragma once

namespace molvex {

// Which page shows, and the half-cell shifts the cell images may be drawn with.
struct RenderState {
  int visiblePage = 0;
  bool xHalfShift = false;  // half a cell left: x = column*18+178
  bool yHalfShift = false;  // half a cell down: y = row*12+51
};

}  // namespace molvex
