/*
 * Starts graphics mode and prepares the images that later drawing copies. Each one is painted on a
 * page that is not showing and then captured from it. Block images come from the recipe table: a
 * filled cell, then the strokes of its four sides.
 */
#include "render/open_display.h"

#include <string>

#include "numbered.h"
#include "platform/platform.h"
#include "render/block_colours.h"
#include "render/block_image_edges.h"
#include "render/display.h"

namespace molvex {

namespace {

void DrawStrokes(GraphicsDevice& gfx, const EdgeStrokes& set) {
  gfx.SetColor(set.colour);
  for (const EdgeStroke& stroke : set) {
    if (stroke.pixel) {
      gfx.PutPixel(stroke.x1, stroke.y1, set.colour);
    } else {
      gfx.Line(stroke.x1, stroke.y1, stroke.x2, stroke.y2);
    }
  }
}

// Edge types are numbered from 1; EdgeNone draws nothing.
const EdgeStrokes& Strokes(BlockSide side, EdgeType type) {
  // EdgeBevel (1) reads entry 0 and EdgeNotchB (5) entry 4, so DrawSide has to deal with EdgeNone,
  // EdgeBothNotches and EdgeFull before calling here.
  return Numbered(kEdgeStrokes[static_cast<std::size_t>(side)], type);
}

void DrawSide(GraphicsDevice& gfx, BlockSide side, EdgeType type) {
  switch (type) {
    case EdgeNone:
      return;
    case EdgeBothNotches:
      DrawStrokes(gfx, Strokes(side, EdgeNotchA));
      DrawStrokes(gfx, Strokes(side, EdgeNotchB));
      return;
    case EdgeFull:
      // Each run stops short at one end and together they span the side: along the bottom, x 1 to
      // 17 and 2 to 18 make 1 to 18.
      DrawStrokes(gfx, Strokes(side, EdgeRunClockwise));
      DrawStrokes(gfx, Strokes(side, EdgeRunAnticlockwise));
      return;
    default:
      DrawStrokes(gfx, Strokes(side, type));
  }
}

// The planet of the side panel: a brown body with a ring in two colours.
void BuildPlanetImage(GraphicsDevice& gfx, Image& image) {
  gfx.SetFillStyle(SolidFill, 6);
  gfx.Bar(8, 6, 25, 15);
  gfx.SetColor(6);
  gfx.Line(10, 5, 23, 5);
  gfx.Line(12, 4, 21, 4);
  gfx.Line(10, 16, 23, 16);
  gfx.Line(12, 17, 21, 17);
  gfx.Line(7, 7, 7, 14);
  gfx.Line(6, 8, 6, 13);
  gfx.Line(26, 7, 26, 14);
  gfx.Line(27, 8, 27, 13);
  gfx.SetColor(12);
  gfx.Line(0, 18, 33, 7);
  gfx.Line(27, 7, 28, 7);
  gfx.Line(29, 6, 32, 6);
  gfx.Line(1, 17, 7, 15);
  gfx.SetColor(14);
  gfx.Line(0, 17, 33, 6);
  gfx.Line(28, 5, 33, 5);
  gfx.Line(25, 6, 28, 6);
  gfx.Line(0, 16, 5, 13);
  // The capture includes both corners, giving 33x19; the ring's pixels at x = 33 fall outside it.
  gfx.GetImage(0, 0, 32, 18, image);
}

void BuildDotImage(GraphicsDevice& gfx, Image& image) {
  gfx.PutPixel(1, 1, 10);
  gfx.PutPixel(2, 1, 10);
  gfx.PutPixel(1, 2, 10);
  gfx.PutPixel(2, 2, 10);
  gfx.GetImage(1, 1, 2, 2, image);
}

}  // namespace

void OpenDisplay(Display& display) {
  std::string message;
  // Without graphics nothing else can run, so the message goes to the console and the exception
  // carries exit code 1.
  if (!display.platform.InitGraph(message)) {
    constexpr bool kEndsLine = true;
    display.platform.WriteConsoleText(message, kEndsLine);
    throw ProgramExit{1};
  }
  GraphicsDevice& gfx = display.gfx;
  gfx.SetGraphMode();
  // Page 1 is the scratch canvas for the images, out of sight.
  gfx.SetActivePage(1);
  gfx.SetVisualPage(0);
  display.render.visiblePage = 0;

  gfx.ClearDevice();
  BuildPlanetImage(gfx, display.images.planetImage);
  gfx.ClearDevice();
  BuildDotImage(gfx, display.images.dotImage);
  gfx.ClearDevice();
  for (int colour = 1; colour <= kBlockColourCount; ++colour) BuildBlockImages(display, colour);
}

// Paints at (1, 1) of whichever page is active, so the caller must have selected one that may be
// overwritten.
void BuildBlockImages(Display& display, int blockColour) {
  GraphicsDevice& gfx = display.gfx;
  for (const BlockImageRecipe& recipe : kBlockImageRecipes) {
    gfx.SetFillStyle(SolidFill, BlockFillIndex(blockColour));
    // Covers the whole captured area, so no stroke of the previous recipe is left in this image.
    gfx.Bar(1, 1, kBlockImageWidth, kBlockImageHeight);
    for (std::size_t side = 0; side < recipe.edges.size(); ++side) {
      DrawSide(gfx, static_cast<BlockSide>(side), recipe.edges[side]);
    }
    Image& slot = display.images.blockImages[blockColour][recipe.kind][recipe.orientation];
    gfx.GetImage(1, 1, kBlockImageWidth, kBlockImageHeight, slot);
  }
}

}  // namespace molvex
