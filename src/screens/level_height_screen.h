#pragma once

#include <cstdint>

namespace molvex {

struct Program;

// The choices of the last Level and Height screen; the menu's replay keys reuse them.
struct LevelChoice {
  uint8_t lastLevel = 5;
  uint8_t lastHeight = 0;
};

void SelectLevelAndHeight(Program& program);

}  // namespace molvex
