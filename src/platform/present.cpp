#include "platform/present.h"

#include <array>

namespace molvex {

void ConvertPageToArgb(const GraphicsDevice& gfx, int page, uint32_t* out) {
  const std::array<Rgb, kPaletteSize> palette = gfx.PresentedPalette();
  std::array<uint32_t, kPaletteSize> argb{};
  for (std::size_t index = 0; index < argb.size(); ++index) {
    const Rgb rgb = palette[index];
    argb[index] = 0xFF000000u | (uint32_t{rgb.r} << 16) | (uint32_t{rgb.g} << 8) | rgb.b;
  }
  const uint8_t* pixels = gfx.PagePixels(page);
  for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) out[i] = argb[pixels[i] & 15];
}

}  // namespace molvex
