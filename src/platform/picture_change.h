#pragma once

// Where a new picture differs from the one a screen shows. The game draws on
// one page while it shows the other, so a flip hands a backend a whole page
// that mostly equals what is on the screen already.

#include <cstdint>

#include "platform/graphics.h"

namespace molvex {

// The smallest rectangle outside which the two 640x350 pages of palette
// indices (row by row) are equal; empty where they are equal everywhere.
PageRect DifferingArea(const uint8_t* shown, const uint8_t* next);

}  // namespace molvex
