#pragma once

// Seven piece colours per scheme: the fixed scheme -1 outside games and the
// five level schemes 0..4.

#include <array>
#include <cstddef>

#include "platform/graphics.h"

namespace molvex {

using ColourScheme = std::array<Rgb, 7>;

struct ColourSchemes {
  std::array<ColourScheme, 6> schemes{};
  ColourScheme& operator[](int index) { return schemes[static_cast<std::size_t>(index + 1)]; }
  const ColourScheme& operator[](int index) const {
    return schemes[static_cast<std::size_t>(index + 1)];
  }
};

}  // namespace molvex
