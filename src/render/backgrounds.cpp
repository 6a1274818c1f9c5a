#include "render/backgrounds.h"

#include <cmath>

#include "program.h"
#include "render/background_tiles.h"
#include "render/cell_drawing.h"
#include "render/tile_saving.h"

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
void DrawStars(Program& program) {
  GraphicsDevice& gfx = program.gfx;
  for (int i = 0; i < kStarCount; ++i) {
    const int x = program.random.Below(630);
    const int y = program.random.Below(kScreenHeight);
    const int colour = program.random.Below(4) == 3 ? 15 : 9;
    gfx.SetActivePage(0);
    gfx.PutPixel(x, y, colour);
    gfx.SetActivePage(1);
    gfx.PutPixel(x, y, colour);
  }
}

void DrawLines(Program& program) {
  GraphicsDevice& gfx = program.gfx;
  const GameLayout& layout = program.layout;
  const int left = WellLeftX(layout);
  const int width = (layout.rightColumn - layout.leftColumn + 1) * kCellWidth + 1;
  for (int i = 0; i < kLineCount; ++i) {
    gfx.SetColor(12 + program.random.Below(3));
    if (program.random.Below(2) == 0) {
      const int x1 = program.random.Below(width) + left;
      const int x2 = program.random.Below(width) + left;
      gfx.Line(x1, kWellTop, x2, kWellBottom);
    } else {
      const int y1 = program.random.Below(241) + kWellTop;
      const int y2 = program.random.Below(241) + kWellTop;
      gfx.Line(left, y1, WellRightX(layout), y2);
    }
  }
}

void DrawCircles(Program& program) {
  GraphicsDevice& gfx = program.gfx;
  const GameLayout& layout = program.layout;
  const int left = WellLeftX(layout);
  for (int i = 0; i <= layout.rightColumn - layout.leftColumn; ++i) {
    for (int j = 0; j <= 12; ++j) {
      const int radius = program.random.Below(13) + 3;
      gfx.SetColor(12 + program.random.Below(3));
      gfx.Circle(left + 20 * i, kWellTop + 20 * j, radius);
    }
  }
}

// String art in the four corners of the well: each strand joins a point on
// the top or bottom edge to one on a side, 9 pixels on along the edge and
// step pixels on along the side.
void DrawMoire(Program& program) {
  GraphicsDevice& gfx = program.gfx;
  const GameLayout& layout = program.layout;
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
void KeepPatternInsideFrame(Program& program) {
  GraphicsDevice& gfx = program.gfx;
  const GameLayout& layout = program.layout;
  const int shown = program.display.render.visiblePage;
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

void DrawBackground(Program& program) {
  GraphicsDevice& gfx = program.gfx;
  const GameLayout& layout = program.layout;
  const Settings& settings = program.settings;
  DrawStars(program);
  gfx.SetActivePage(1 - program.display.render.visiblePage);
  if (settings.backgroundType == 1) {
    gfx.SetFillStyle(SolidFill, 15);
    gfx.Bar(WellLeftX(layout), kWellTop, WellRightX(layout), kWellBottom);
  }
  switch (settings.backgroundPattern) {
    case 1:
      DrawLines(program);
      break;
    case 2:
      DrawCircles(program);
      break;
    case 3:
      DrawMoire(program);
      break;
    default:
      break;
  }
  KeepPatternInsideFrame(program);
  SaveBackgroundTiles(program);
}

}  // namespace molvex
