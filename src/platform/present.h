#pragma once

// Turning a page of palette indices into the pixels a screen shows: the
// presented palette packed once into the screen's own 32-bit format, then
// every page pixel looked up in it (a screen that mixes colours to scale
// packs each mix the same way). Each backend's screen does it this way.

#include <array>
#include <cstdint>

#include "platform/graphics.h"

namespace molvex {

// Where a 32-bit screen pixel keeps its 8-bit red, green and blue, and the
// bits that make it opaque.
struct PixelFormat {
  int redShift;
  int greenShift;
  int blueShift;
  uint32_t opaque;
};

// 0xAARRGGBB.
inline constexpr PixelFormat kArgbFormat{16, 8, 0, 0xFF000000u};
// The bytes R, G, B, A in memory (a canvas's ImageData), on a little-endian
// machine.
inline constexpr PixelFormat kRgbaBytesFormat{0, 8, 16, 0xFF000000u};

// One colour (each part 0..255) as a pixel of format.
constexpr uint32_t PackColour(int r, int g, int b, const PixelFormat& format) {
  return format.opaque | (static_cast<uint32_t>(r) << format.redShift) |
         (static_cast<uint32_t>(g) << format.greenShift) |
         (static_cast<uint32_t>(b) << format.blueShift);
}

using ScreenColours = std::array<uint32_t, kPaletteSize>;

// The 16 colours of the presented palette (PresentedPalette) in format.
ScreenColours PackPalette(const GraphicsDevice& gfx, const PixelFormat& format);

// Writes area of the page through colours into the same area of out, a
// 640x350 picture row by row; the rest of out is left as it is.
void ConvertPageArea(const GraphicsDevice& gfx, int page, const PageRect& area,
                     const ScreenColours& colours, uint32_t* out);

}  // namespace molvex
