#pragma once

// Turning a page of palette indices into the colours the screen shows.

#include <cstdint>

#include "platform/graphics.h"

namespace molvex {

// Writes the page's 640x350 pixels, row by row, as 0xAARRGGBB with alpha 255,
// through the current palette (PresentedColour).
void ConvertPageToArgb(const GraphicsDevice& gfx, int page, uint32_t* out);

}  // namespace molvex
