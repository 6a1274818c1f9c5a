#pragma once

// The palette: the start colours, and the piece colours of a scheme.

#include "platform/graphics.h"
#include "render/colour_schemes.h"

namespace molvex {

struct Display;

void FillColourSchemes(ColourSchemes& schemes);
void SetStartPalette(GraphicsDevice& gfx);
// The piece colours of scheme -1..4 (-1 the fixed scheme outside games).
void ApplyColourScheme(Display& display, int scheme);
// The scheme of a game's pieces: the one the Piece Colors setting fixes, or
// with "Changing" the game's schemeIndex.
constexpr int GameScheme(int pieceColours, int schemeIndex) {
  return pieceColours != 0 ? pieceColours - 1 : schemeIndex;
}

}  // namespace molvex
