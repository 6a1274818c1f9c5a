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

struct TurnedBlock {
  int column, row;  // cells 1..4
  int orientation;
};

// One block of the T, turned: position about the middle block and the way
// it joins, as a quarter turn of the box does it.
TurnedBlock TurnBlock(const Placement& piece, const PieceBlock& block) {
  int dc = block.column - 2, dr = block.row - 2;
  int orientation = block.orientation;
  for (int t = 0; t < piece.turns; ++t) {
    const int oldColumn = dc;
    dc = -dr;
    dr = oldColumn;
    if (orientation >= 1) orientation = orientation % 4 + 1;
  }
  return {piece.column + dc, piece.row + dr, orientation};
}

void DrawTurnedBlock(Program& program, const Placement& piece, const PieceBlock& block) {
  const TurnedBlock turned = TurnBlock(piece, block);
  DrawCellImage(program.display, turned.column - 1, turned.row - 1, piece.colour,
                block.connectionKind, turned.orientation, true);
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

// The small sizes are drawn for their size rather than reduced: each cell a
// square of whole pixels, so that the four pieces stay apart at 16 pixels.
struct SmallSize {
  int size;
  int cellPixels;
};
constexpr SmallSize kSmallSizes[] = {{16, 4}, {22, 5}, {24, 5}, {32, 7}};

int Luminance(const Rgb& colour) { return 2 * colour.r + 5 * colour.g + colour.b; }

// A piece's colours as its block images have them: the face (the colour
// most of the blocks show), the light edge and the dark edge.
struct PieceColours {
  Rgb face, light, dark;
};

using CellOwners = std::array<std::array<int, kCells>, kCells>;  // [row][column]: piece

CellOwners OwnersOfCells() {
  CellOwners owners{};
  for (std::size_t p = 0; p < kPieces.size(); ++p) {
    for (const PieceBlock& block : kPieceKinds[kTeeKind]) {
      const TurnedBlock turned = TurnBlock(kPieces[p], block);
      owners[static_cast<std::size_t>(turned.row - 1)]
            [static_cast<std::size_t>(turned.column - 1)] = static_cast<int>(p);
    }
  }
  return owners;
}

PieceColours ColoursOfPiece(const Source& source, const CellOwners& owners, int piece) {
  std::array<int, kPaletteSize> count{};
  for (int y = 0; y < kSourceHeight; ++y) {
    for (int x = 0; x < kSourceWidth; ++x) {
      const auto row = static_cast<std::size_t>(y / kBlockImageHeight);
      const auto column = static_cast<std::size_t>(x / kBlockImageWidth);
      if (owners[row][column] == piece) ++count[source.IndexAt(x, y)];
    }
  }
  // Black is the gap between blocks, not a colour of the piece.
  count[0] = 0;
  int face = 1;
  for (int i = 1; i < kPaletteSize; ++i) {
    if (count[static_cast<std::size_t>(i)] > count[static_cast<std::size_t>(face)]) face = i;
  }
  PieceColours colours{source.Colour(face), source.Colour(face), source.Colour(face)};
  for (int i = 1; i < kPaletteSize; ++i) {
    if (count[static_cast<std::size_t>(i)] == 0) continue;
    const Rgb& colour = source.Colour(i);
    if (Luminance(colour) > Luminance(colours.light)) colours.light = colour;
    if (Luminance(colour) < Luminance(colours.dark)) colours.dark = colour;
  }
  return colours;
}

void PutRgb(std::vector<uint8_t>& rgba, int size, int x, int y, const Rgb& colour) {
  uint8_t* pixel = rgba.data() + (y * size + x) * 4;
  pixel[0] = colour.r;
  pixel[1] = colour.g;
  pixel[2] = colour.b;
  pixel[3] = 255;
}

// A cell's edge is lit on top and left and shaded below and right where its
// piece ends there, as the block images draw a piece's outline.
std::vector<uint8_t> DrawSmallIcon(const Source& source, const SmallSize& small) {
  const CellOwners owners = OwnersOfCells();
  std::array<PieceColours, kPieces.size()> colours{};
  for (std::size_t p = 0; p < kPieces.size(); ++p) {
    colours[p] = ColoursOfPiece(source, owners, static_cast<int>(p));
  }
  const auto ownerAt = [&owners](int row, int column) {
    if (row < 0 || column < 0 || row >= kCells || column >= kCells) return -1;
    return owners[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  };
  const int c = small.cellPixels;
  // Four pixels leave no room for both edges: the dark one alone parts the
  // pieces there.
  const bool lit = c >= 5;
  const int margin = (small.size - kCells * c) / 2;
  std::vector<uint8_t> rgba(static_cast<std::size_t>(small.size * small.size * 4), 0);
  for (int row = 0; row < kCells; ++row) {
    for (int column = 0; column < kCells; ++column) {
      const int piece = ownerAt(row, column);
      const PieceColours& shades = colours[static_cast<std::size_t>(piece)];
      const bool top = ownerAt(row - 1, column) != piece;
      const bool left = ownerAt(row, column - 1) != piece;
      const bool bottom = ownerAt(row + 1, column) != piece;
      const bool right = ownerAt(row, column + 1) != piece;
      for (int j = 0; j < c; ++j) {
        for (int i = 0; i < c; ++i) {
          const Rgb* colour = &shades.face;
          if (lit && ((top && j == 0) || (left && i == 0))) colour = &shades.light;
          if ((bottom && j == c - 1) || (right && i == c - 1)) colour = &shades.dark;
          PutRgb(rgba, small.size, margin + column * c + i, margin + row * c + j, *colour);
        }
      }
    }
  }
  return rgba;
}

}  // namespace

std::vector<uint8_t> DrawIcon(int size) {
  const Source source = DrawSource();
  for (const SmallSize& small : kSmallSizes) {
    if (small.size == size) return DrawSmallIcon(source, small);
  }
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
