#pragma once

// A program on the headless backend with the display open, a striped
// backdrop saved under every cell, and a hand-made well drawn on both pages:
// enough of a game for row clearing, game over and the flight. DelayMs calls
// are logged on their way to the headless clock.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "platform/forwarding_platform.h"
#include "platform/headless/headless_platform.h"
#include "program.h"
#include "render/background_tiles.h"
#include "render/block_images.h"
#include "render/cell_drawing.h"
#include "render/open_display.h"
#include "render/page_flip.h"
#include "render/tile_saving.h"
#include "rows/test_wells.h"

namespace molvex::testing {

class DelayLoggingPlatform : public ForwardingPlatform {
 public:
  explicit DelayLoggingPlatform(HeadlessPlatform& inner) : ForwardingPlatform(inner) {}
  std::vector<int> delays;

  void DelayMs(uint16_t ms) override {
    delays.push_back(ms);
    ForwardingPlatform::DelayMs(ms);
  }
};

struct RigOptions {
  bool extended = false;
  bool solid = true;
  bool closed = false;
  bool sound = true;
};

using Page = std::vector<uint8_t>;

class RowsRig {
 public:
  explicit RowsRig(RigOptions options = {}) {
    Settings& settings = program.settings;
    settings.gameType = options.extended ? 1 : 0;
    settings.pieceType = options.solid ? 0 : 1;
    settings.backgroundType = options.closed ? 1 : 0;
    settings.soundOn = options.sound ? 1 : 0;
    program.layout.Follow(settings);
    OpenDisplay(program.display);
    for (int page = 0; page < 2; ++page) {
      DrawBackdrop();
      if (page == 0) SaveBackgroundTiles(program.display, program.layout);
      FlipPage(program.display);
    }
    program.well = EmptyWell(program.layout);
  }

  // Draws every play cell of rows 1..20 on both pages as the well holds it.
  void DrawWell() {
    for (int page = 0; page < 2; ++page) {
      for (int row = 1; row <= 20; ++row) {
        for (int column = Left(); column <= Right(); ++column) {
          const Cell& cell = program.well.At(column, row);
          if (cell.occupied) {
            DrawCellImage(program.display, column, row, cell.colour, cell.connectionKind,
                          cell.orientation, program.layout.solidPieces);
          } else {
            RestoreCell(program.display, column, row);
          }
        }
      }
      FlipPage(program.display);
    }
    toneStart = headless.ToneLog().size();
    platform.delays.clear();
  }

  // Tones logged since the well was drawn.
  std::vector<ToneEvent> Tones() const {
    const auto& log = headless.ToneLog();
    return std::vector<ToneEvent>(log.begin() + static_cast<std::ptrdiff_t>(toneStart), log.end());
  }

  int Left() const { return program.layout.leftColumn; }
  int Right() const { return program.layout.rightColumn; }

  void FillRow(int row, int colour) {
    for (int column = Left(); column <= Right(); ++column) {
      program.well.At(column, row) = {static_cast<uint8_t>(colour), 1, 0, 0};
    }
  }

  Page CopyPage(int page) const {
    const uint8_t* pixels = gfx.PagePixels(page);
    return Page(pixels, pixels + kScreenWidth * kScreenHeight);
  }

  // The image a cell should show: the block, or the background saved under it.
  const Image& ExpectedImage(int colour, int kind, int orientation, bool solid) {
    return solid ? program.display.images.blockImages[colour][kind][orientation]
                 : program.display.images.blockImages[colour][0][0];
  }
  const Image& Background(int column, int row) {
    return program.display.backgroundTiles.At(column, row);
  }
  const Image& ImageOfWellCell(const Well& well, int column, int row) {
    const Cell& cell = well.At(column, row);
    if (!cell.occupied) return Background(column, row);
    return ExpectedImage(cell.colour, cell.connectionKind, cell.orientation,
                         program.layout.solidPieces);
  }

  static bool CellShows(const uint8_t* pixels, int column, int row, const Image& image) {
    if (image.width != kBlockImageWidth || image.height != kBlockImageHeight) return false;
    for (int y = 0; y < image.height; ++y) {
      const uint8_t* line = pixels + (CellY(row) + y) * kScreenWidth + CellX(column);
      if (std::memcmp(line, image.pixels.data() + y * image.width,
                      static_cast<std::size_t>(image.width)) != 0) {
        return false;
      }
    }
    return true;
  }

  // Every play cell of rows 1..20 on the page shows what the well holds.
  ::testing::AssertionResult PageShowsWell(const uint8_t* pixels, const Well& well) {
    for (int row = 1; row <= 20; ++row) {
      for (int column = Left(); column <= Right(); ++column) {
        if (!CellShows(pixels, column, row, ImageOfWellCell(well, column, row))) {
          return ::testing::AssertionFailure() << "cell " << column << "," << row;
        }
      }
    }
    return ::testing::AssertionSuccess();
  }

  // Pixels outside the inside of the well that differ between two pages.
  int DifferencesOutsideWell(const uint8_t* a, const uint8_t* b) const {
    const int x1 = CellX(Left()), x2 = CellX(Right()) + kBlockImageWidth - 1;
    const int y1 = CellY(1), y2 = CellY(20) + kBlockImageHeight - 1;
    int count = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        if (x >= x1 && x <= x2 && y >= y1 && y <= y2) continue;
        count += a[y * kScreenWidth + x] != b[y * kScreenWidth + x] ? 1 : 0;
      }
    }
    return count;
  }

  // Calls frame with the presented picture at every refresh from now on.
  void WatchFrames(std::function<void(const std::vector<uint8_t>&)> frame) {
    headless.SetRefreshHandler([this, frame](uint64_t) { frame(headless.PresentedPixels()); });
  }

  GraphicsDevice gfx;
  std::size_t toneStart = 0;
  HeadlessPlatform headless{gfx};
  DelayLoggingPlatform platform{headless};
  Program program{platform, gfx};

 private:
  // Narrow stripes of many colours: no block image looks like a piece of
  // them, so a restored cell is easy to tell from a drawn one.
  void DrawBackdrop() {
    static constexpr int kStripeColours[] = {1, 2, 3, 4, 5, 12, 13, 14};
    for (int x = 0; x < kScreenWidth; ++x) {
      gfx.SetColor(kStripeColours[(x / 3) % 8]);
      gfx.Line(x, 0, x, kScreenHeight - 1);
    }
  }
};

}  // namespace molvex::testing
