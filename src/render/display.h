#pragma once

// What every drawing goes through: the graphics device with its two pages,
// the platform that presents them, which page shows, the cell images, the
// background saved under the cells and the colour schemes.

#include "platform/graphics.h"
#include "render/background_tiles.h"
#include "render/block_images.h"
#include "render/colour_schemes.h"
#include "render/render_state.h"

namespace molvex {

class Platform;

struct Display {
  Display(GraphicsDevice& gfx, Platform& platform) : gfx(gfx), platform(platform) {}
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  GraphicsDevice& gfx;
  Platform& platform;
  RenderState render;
  BlockImages images;
  BackgroundTiles backgroundTiles;
  ColourSchemes colourSchemes;
};

}  // namespace molvex
