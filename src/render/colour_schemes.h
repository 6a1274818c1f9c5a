#pragma once

// Seven piece colours per scheme: the fixed scheme -1 outside games and the
// five level schemes 0..4.

#include <array>

#include "platform/graphics.h"

namespace molvex {

struct Program;

using ColourScheme = std::array<Rgb, 7>;

struct ColourSchemes {
  std::array<ColourScheme, 6> schemes{};
  ColourScheme& operator[](int index) { return schemes[index + 1]; }
  const ColourScheme& operator[](int index) const { return schemes[index + 1]; }
};

void FillColourSchemes(ColourSchemes& schemes);
void SetStartPalette(GraphicsDevice& gfx);
// followSetting: use the Piece Colors setting's scheme instead of schemeIndex.
void ApplyColourScheme(Program& program, bool followSetting);

}  // namespace molvex
