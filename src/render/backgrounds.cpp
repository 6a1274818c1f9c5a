#include "render/backgrounds.h"

#include <cmath>

#include "platform/random.h"
#include "render/background_tiles.h"
#include "render/cell_drawing.h"
#include "render/display.h"
#include "render/tile_saving.h"
#include "settings/game_layout.h"
#include "settings/settings.h"

namespace molvex {

namespace {

constexpr int kStarCount = 1200;
constexpr int kLineCount = 100;
constexpr int kWellTop = 56;
constexpr int kWellBottom = 297;

int WellLeftX(const GameLayout& layout) { return CellX(layout.leftColumn) - 3; }
int WellRightX(const GameLayout& layout) { return CellX(layout.rightColumn + 1); }

// The stars are the one part of the background drawn straight onto both
// pages; the rest reaches the second page through the saved tiles.
void DrawStars(GraphicsDevice& gfx, Random& random) {
  for (int i = 0; i < kStarCount; ++i) {
    const int x = random.Below(630);
    const int y = random.Below(kScreenHeight);
    const int colour = random.Below(4) == 3 ? 15 : 9;
    gfx.SetActivePage(0);
    gfx.PutPixel(x, y, colour);
    gfx.SetActivePage(1);
    gfx.PutPixel(x, y, colour);
  }
}

void DrawLines(GraphicsDevice& gfx, const GameLayout& layout, Random& random) {
  const int left = WellLeftX(layout);
  const int width = (layout.rightColumn - layout.leftColumn + 1) * kCellWidth + 1;
  for (int i = 0; i < kLineCount; ++i) {
    gfx.SetColor(12 + random.Below(3));
    if (random.Below(2) == 0) {
      const int x1 = random.Below(width) + left;
      const int x2 = random.Below(width) + left;
      gfx.Line(x1, kWellTop, x2, kWellBottom);
    } else {
      const int y1 = random.Below(241) + kWellTop;
      const int y2 = random.Below(241) + kWellTop;
      gfx.Line(left, y1, WellRightX(layout), y2);
    }
  }
}

void DrawCircles(GraphicsDevice& gfx, const GameLayout& layout, Random& random) {
  const int left = WellLeftX(layout);
  for (int i = 0; i <= layout.rightColumn - layout.leftColumn; ++i) {
    for (int j = 0; j <= 12; ++j) {
      const int radius = random.Below(13) + 3;
      gfx.SetColor(12 + random.Below(3));
      gfx.Circle(left + 20 * i, kWellTop + 20 * j, radius);
    }
  }
}

// String art in the four corners of the well: each strand joins a point on
// the top or bottom edge to one on a side, 9 pixels on along the edge and
// step pixels on along the side.
void DrawMoire(GraphicsDevice& gfx, const GameLayout& layout) {
  gfx.SetColor(14);
  const int strands = (layout.rightColumn - layout.leftColumn + 1) * 2;
  const int step = static_cast<int>(std::lround(240.0 / strands));
  const int left = CellX(layout.leftColumn) + 1;
  const int right = CellX(layout.rightColumn + 1);
  for (int i = 1, v = 0; i <= strands; ++i, v += step) gfx.Line(left + 9 * i, 57, left, 298 - v);
  for (int i = 1, v = 0; i <= strands; ++i, v += step) {
    gfx.Line(right - 9 * i, 57, right - 2, 297 - v);
  }
  for (int i = 1, v = 0; i <= strands; ++i, v += step) gfx.Line(left + 9 * i, 297, left, 57 + v);
  for (int i = 1, v = 0; i <= strands; ++i, v += step) {
    gfx.Line(right - 9 * i, 297, right - 2, 57 + v);
  }
}

// The frame covers the edge of the well area where the patterns run over
// it, except on the right of the wide well, where the last column of
// circles reaches a few pixels past the frame. Those pixels would be on the
// drawing page only and flicker with every flip; the shown page still holds
// just the stars there, so they are copied back from it.
void KeepPatternInsideFrame(GraphicsDevice& gfx, const GameLayout& layout, int shown) {
  const int frameLeft = CellX(layout.leftColumn - 1);
  const int frameRight = CellX(layout.rightColumn + 2) - 1;
  constexpr int kFrameTop = 45;
  constexpr int kFrameBottom = 308;
  constexpr int kReach = 20;
  for (int y = kFrameTop - kReach; y <= kFrameBottom + kReach; ++y) {
    for (int x = frameLeft - kReach; x <= frameRight + kReach; ++x) {
      const bool underFrame =
          x >= frameLeft && x <= frameRight && y >= kFrameTop && y <= kFrameBottom;
      if (!underFrame) gfx.PutPixel(x, y, gfx.PixelAt(shown, x, y));
    }
  }
}

}  // namespace

void DrawBackground(Display& display, const GameLayout& layout, const Settings& settings,
                    Random& random) {
  GraphicsDevice& gfx = display.gfx;
  DrawStars(gfx, random);
  gfx.SetActivePage(1 - display.render.visiblePage);
  if (settings.backgroundType == 1) {
    gfx.SetFillStyle(SolidFill, 15);
    gfx.Bar(WellLeftX(layout), kWellTop, WellRightX(layout), kWellBottom);
  }
  switch (settings.backgroundPattern) {
    case 1:
      DrawLines(gfx, layout, random);
      break;
    case 2:
      DrawCircles(gfx, layout, random);
      break;
    case 3:
      DrawMoire(gfx, layout);
      break;
    default:
      break;
  }
  KeepPatternInsideFrame(gfx, layout, display.render.visiblePage);
  SaveBackgroundTiles(display, layout);
}

}  // namespace molvex
