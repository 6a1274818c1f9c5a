#pragma once

#include <cstdint>

namespace molvex {

// The choices of the last Level and Height screen; the menu's replay keys reuse them.
struct LevelChoice {
  uint8_t lastLevel = 5;
  uint8_t lastHeight = 0;
};

}  // namespace molvex
