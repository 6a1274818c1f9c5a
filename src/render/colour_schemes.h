#pragma once

// Seven piece colours per scheme: the fixed scheme -1 outside games and the
// five level schemes 0..4.

#include <array>
#include <cstddef>

#include "platform/graphics.h"

namespace molvex {

struct Program;

using ColourScheme = std::array<Rgb, 7>;

struct ColourSchemes {
  std::array<ColourScheme, 6> schemes{};
  ColourScheme& operator[](int index) { return schemes[static_cast<std::size_t>(index + 1)]; }
  const ColourScheme& operator[](int index) const {
    return schemes[static_cast<std::size_t>(index + 1)];
  }
};

void FillColourSchemes(ColourSchemes& schemes);
void SetStartPalette(GraphicsDevice& gfx);
// Which scheme colours the pieces: the game's schemeIndex, or the scheme the
// Piece Colors setting fixes for the whole game.
enum class SchemeSource { SchemeIndex, PieceColoursSetting };

void ApplyColourScheme(Program& program, SchemeSource source);

}  // namespace molvex
