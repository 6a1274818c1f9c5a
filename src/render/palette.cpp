#include "render/palette.h"

#include "numbered.h"
#include "render/block_colours.h"
#include "render/colour_scheme_table.h"
#include "render/display.h"

namespace molvex {

namespace {

constexpr int kFixedSchemeIndex = -1;
constexpr int kLastLevelScheme = 4;

void SetIndexColour(GraphicsDevice& gfx, int index, const Rgb& rgb) {
  gfx.SetRGBPalette(HardwareColourOfIndex(index), rgb.r, rgb.g, rgb.b);
}

}  // namespace

void FillColourSchemes(ColourSchemes& schemes) {
  schemes[kFixedSchemeIndex] = kFixedScheme;
  int scheme = 0;
  for (const SchemeLevels& levels : kLevelSchemeLevels) {
    const uint8_t abc[3] = {levels.a, levels.b, levels.c};
    ColourScheme& target = schemes[scheme++];
    for (std::size_t colour = 0; colour < target.size(); ++colour) {
      const auto& pick = kSchemePermutation[colour];
      target[colour] = Rgb{abc[pick[0]], abc[pick[1]], abc[pick[2]]};
    }
  }
}

void SetStartPalette(GraphicsDevice& gfx) {
  for (const PaletteEntry& entry : kStartPalette) SetIndexColour(gfx, entry.index, entry.rgb);
}

void ApplyColourScheme(Display& display, int scheme) {
  // The settings file and the game only ever produce -1..4; any other value
  // leaves the palette as it is instead of reading past the table.
  if (scheme < kFixedSchemeIndex || scheme > kLastLevelScheme) return;
  for (int colour = 1; colour <= 7; ++colour) {
    SetIndexColour(display.gfx, BlockFillIndex(colour),
                   Numbered(display.colourSchemes[scheme], colour));
  }
}

}  // namespace molvex
