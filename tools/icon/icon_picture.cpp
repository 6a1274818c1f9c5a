#include "icon_picture.h"

#include <array>
#include <cmath>

#include "game_state.h"
#include "platform/graphics.h"
#include "platform/headless/headless_platform.h"
#include "play/game_progress.h"
#include "play/piece_kinds.h"
#include "program.h"
#include "render/block_images.h"
#include "render/cell_drawing.h"
#include "render/colour_schemes.h"
#include "render/open_display.h"
#include "render/palette.h"

namespace molvex {

namespace {

constexpr int kCells = 4;
constexpr int kSourceWidth = kCells * kBlockImageWidth;
constexpr int kSourceHeight = kCells * kBlockImageHeight;
// The screen's pixels are taller than wide: 350 rows fill a 4:3 picture.
constexpr double kPixelAspect = (640.0 * 3 / 4) / 350;
constexpr int kTeeKind = 1;

struct Placement {
  int column, row;  // the piece's middle block, cells 1..4
  int turns;        // clockwise quarter turns from the stem pointing down
  int colour;
};

// A pinwheel that fills the square: stems down, left, up and right.
constexpr std::array<Placement, 4> kPieces{{
    {2, 1, 0, 2},
    {4, 2, 1, 6},
    {3, 4, 2, 1},
    {1, 3, 3, 3},
}};

// One block of the T, turned: position about the middle block and the way
// it joins, as a quarter turn of the box does it.
void DrawTurnedBlock(Program& program, const Placement& piece, const PieceBlock& block) {
  int dc = block.column - 2, dr = block.row - 2;
  int orientation = block.orientation;
  for (int t = 0; t < piece.turns; ++t) {
    const int oldColumn = dc;
    dc = -dr;
    dr = oldColumn;
    if (orientation >= 1) orientation = orientation % 4 + 1;
  }
  DrawCellImage(program.display, piece.column + dc - 1, piece.row + dr - 1, piece.colour,
                block.connectionKind, orientation, true);
}

struct Source {
  std::array<uint8_t, kSourceWidth * kSourceHeight> index{};
  std::array<Rgb, kPaletteSize> colours{};
  uint8_t& IndexAt(int x, int y) { return index[static_cast<std::size_t>(y * kSourceWidth + x)]; }
  uint8_t IndexAt(int x, int y) const {
    return index[static_cast<std::size_t>(y * kSourceWidth + x)];
  }
  const Rgb& Colour(int paletteIndex) const {
    return colours[static_cast<std::size_t>(paletteIndex)];
  }
};

Source DrawSource() {
  GraphicsDevice gfx;
  HeadlessPlatform platform(gfx);
  Program program(platform, gfx);
  ResetGame(program.game, program.display);
  OpenDisplay(program.display);
  SetStartPalette(gfx);
  program.game.schemeIndex = -1;
  ApplyColourScheme(program.display, program.game.schemeIndex);
  gfx.SetActivePage(0);
  gfx.ClearDevice();
  for (const Placement& piece : kPieces) {
    for (const PieceBlock& block : kPieceKinds[kTeeKind]) DrawTurnedBlock(program, piece, block);
  }
  Source source;
  for (int y = 0; y < kSourceHeight; ++y) {
    for (int x = 0; x < kSourceWidth; ++x) {
      source.IndexAt(x, y) = gfx.PixelAt(0, CellX(0) + x, CellY(0) + y);
    }
  }
  for (std::size_t i = 0; i < source.colours.size(); ++i) {
    source.colours[i] = gfx.PresentedColour(static_cast<int>(i));
  }
  return source;
}

}  // namespace

std::vector<uint8_t> DrawIcon(int size) {
  const Source source = DrawSource();
  // The square as the screen shows it, a small margin all round.
  const double margin = size / 16.0;
  const double width = size - 2 * margin;
  const double height = width * kSourceHeight * kPixelAspect / kSourceWidth;
  const double top = (size - height) / 2;
  constexpr int kSamples = 8;
  std::vector<uint8_t> rgba(static_cast<std::size_t>(size * size * 4), 0);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      double r = 0, g = 0, b = 0;
      int covered = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const double u = (x + (sx + 0.5) / kSamples - margin) / width * kSourceWidth;
          const double v = (y + (sy + 0.5) / kSamples - top) / height * kSourceHeight;
          if (u < 0 || v < 0 || u >= kSourceWidth || v >= kSourceHeight) continue;
          const int index = source.IndexAt(static_cast<int>(u), static_cast<int>(v));
          if (index == 0) continue;
          const Rgb& colour = source.Colour(index);
          r += colour.r;
          g += colour.g;
          b += colour.b;
          ++covered;
        }
      }
      if (covered == 0) continue;
      uint8_t* pixel = rgba.data() + (y * size + x) * 4;
      pixel[0] = static_cast<uint8_t>(std::lround(r / covered));
      pixel[1] = static_cast<uint8_t>(std::lround(g / covered));
      pixel[2] = static_cast<uint8_t>(std::lround(b / covered));
      pixel[3] = static_cast<uint8_t>(std::lround(255.0 * covered / (kSamples * kSamples)));
    }
  }
  return rgba;
}

}  // namespace molvex
