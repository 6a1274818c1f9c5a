/*
 * Turns palette indices into screen pixels in two steps: the palette is packed once into a table,
 * then each pixel of an area is looked up there. The table must be packed again when the presented
 * palette or the format changes.
 */
#include "platform/present.h"

#include <cstddef>

namespace molvex {

ScreenColours PackPalette(const GraphicsDevice& gfx, const PixelFormat& format) {
  const std::array<Rgb, kPaletteSize> palette = gfx.PresentedPalette();
  ScreenColours colours{};
  for (std::size_t index = 0; index < colours.size(); ++index) {
    const Rgb rgb = palette[index];
    colours[index] = PackColour(rgb.r, rgb.g, rgb.b, format);
  }
  return colours;
}

void ConvertPageArea(const GraphicsDevice& gfx, int page, const PageRect& area,
                     const ScreenColours& colours, uint32_t* out) {
  const uint8_t* pixels = gfx.PagePixels(page);
  for (int y = area.top; y < area.bottom; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * kScreenWidth;
    for (int x = area.left; x < area.right; ++x) {
      const std::size_t i = row + static_cast<std::size_t>(x);
      // The mask keeps the index within the 16 table entries.
      out[i] = colours[pixels[i] & 15];
    }
  }
}

}  // namespace molvex
