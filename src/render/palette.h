#pragma once

// The palette: the start colours, and the piece colours of a scheme.

#include "platform/graphics.h"
#include "render/colour_schemes.h"

namespace molvex {

struct Program;

void FillColourSchemes(ColourSchemes& schemes);
void SetStartPalette(GraphicsDevice& gfx);
// Which scheme colours the pieces: the game's schemeIndex, or the scheme the
// Piece Colors setting fixes for the whole game.
enum class SchemeSource { SchemeIndex, PieceColoursSetting };

void ApplyColourScheme(Program& program, SchemeSource source);

}  // namespace molvex
