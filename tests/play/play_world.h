#pragma once

// A fresh program on the headless backend with the display open and the
// background saved, ready to put pieces into an empty well.

#include <cstdint>
#include <random>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless/headless_platform.h"
#include "play/game_progress.h"
#include "play/next_piece.h"
#include "play/piece.h"
#include "program.h"
#include "render/background_tiles.h"
#include "render/block_images.h"
#include "render/cell_drawing.h"
#include "render/colour_schemes.h"
#include "render/open_display.h"
#include "render/palette.h"
#include "render/tile_saving.h"
#include "rows/well_walls.h"
#include "well.h"

namespace molvex::test {

// The pixels of a rectangle of one page, row by row, as a GetImage would hold them.
inline std::vector<uint8_t> PagePixels(const GraphicsDevice& gfx, int page, int x, int y, int width,
                                       int height) {
  std::vector<uint8_t> pixels;
  for (int j = y; j < y + height; ++j) {
    for (int i = x; i < x + width; ++i) pixels.push_back(gfx.PixelAt(page, i, j));
  }
  return pixels;
}

inline std::vector<uint8_t> CellPixels(const GraphicsDevice& gfx, int page, int column, int row) {
  return PagePixels(gfx, page, CellX(column), CellY(row), 18, 12);
}

enum class Tiles { Saved, NotYet };

class PlayWorld {
 public:
  explicit PlayWorld(int gameType = 0, uint32_t startTimeOfDayMs = HeadlessPlatform::kNoonMs,
                     Tiles tiles = Tiles::Saved)
      : platform(gfx, startTimeOfDayMs), program(platform, gfx) {
    program.settings.gameType = static_cast<int8_t>(gameType);
    program.layout.Follow(program.settings);
    ResetGame(program.game, program.display);
    OpenDisplay(program.display);
    SetStartPalette(program.gfx);
    // Building the images leaves a scratch drawing on page 1; a game starts
    // on two clear pages.
    for (int page : {0, 1}) {
      gfx.SetActivePage(page);
      gfx.ClearDevice();
    }
    gfx.SetActivePage(1 - program.display.render.visiblePage);
    ResetWell(program.well, program.layout);
    if (tiles == Tiles::Saved) SaveBackgroundTiles(program.display, program.layout);
  }
  ~PlayWorld() { FreeBackgroundTiles(program.display, program.layout); }

  // The next piece to be built is of this kind.
  void QueueKind(int kind) {
    program.sequence[program.sequence.sequenceIndex] = static_cast<uint8_t>(kind);
  }

  // Makes a piece of this kind the falling piece at (column, row), with
  // nothing of it drawn yet, as a piece entering the well.
  void Enter(int kind, int column, int row) {
    QueueKind(kind);
    NewPiece(program.piece, program.sequence);
    PromoteNext(program.piece);
    PieceState& piece = program.piece;
    piece.pieceColumn = piece.previousColumn = static_cast<int16_t>(column);
    piece.pieceRow = piece.previousRow = static_cast<int16_t>(row);
  }

  void Fill(int column, int row, int colour = 3) {
    Cell& cell = program.well.At(column, row);
    cell.occupied = 1;
    cell.colour = static_cast<uint8_t>(colour);
  }

  // Random blocks in the visible well, about one cell in `oneIn`.
  void FillRandomly(uint32_t seed, uint32_t oneIn) {
    std::mt19937 engine(seed);
    for (int column = program.layout.leftColumn; column <= program.layout.rightColumn; ++column) {
      for (int row = 1; row <= 20; ++row) {
        if (engine() % oneIn == 0) Fill(column, row);
      }
    }
  }

  // True when no block of the falling piece lies on an occupied cell.
  bool PieceFits() const {
    const PieceState& piece = program.piece;
    for (int c = 1; c <= 4; ++c) {
      for (int r = 1; r <= 4; ++r) {
        if (piece.currentBox.At(c, r).occupied &&
            program.well.Occupied(piece.pieceColumn + c - 1, piece.pieceRow + r - 1)) {
          return false;
        }
      }
    }
    return true;
  }

  // Together these change whenever anything is drawn or a page is flipped.
  struct Screen {
    uint64_t page0;
    uint64_t page1;
    int visiblePage;
    bool operator==(const Screen&) const = default;
  };
  Screen ScreenNow() const {
    return {gfx.PageVersion(0), gfx.PageVersion(1), program.display.render.visiblePage};
  }

  GraphicsDevice gfx;
  HeadlessPlatform platform;
  Program program;
};

}  // namespace molvex::test
