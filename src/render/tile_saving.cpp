#include "render/tile_saving.h"

#include <utility>

#include "render/block_images.h"
#include "render/cell_drawing.h"
#include "render/display.h"
#include "render/side_boxes.h"

namespace molvex {

namespace {

// The cells a game can erase, in the order they are saved and freed: the
// well, then the inside of the left box, then the inside of the next-piece box.
template <typename Visit>
void ForEachTileCell(const GameLayout& layout, Visit visit) {
  const int leftBox = LeftBoxColumn(layout);
  const int nextBox = NextBoxColumn(layout);
  const int ranges[3][4] = {{layout.leftColumn, layout.rightColumn, kTopVisibleRow, kBottomRow},
                            {leftBox, leftBox + kBoxColumns - 1, kBoxTopRow, kBoxBottomRow},
                            {nextBox + 1, nextBox + kBoxColumns - 2, kBoxTopRow, kBoxBottomRow}};
  for (const auto& range : ranges) {
    for (int column = range[0]; column <= range[1]; ++column) {
      for (int row = range[2]; row <= range[3]; ++row) visit(column, row);
    }
  }
}

}  // namespace

void SaveBackgroundTiles(Display& display, const GameLayout& layout) {
  ForEachTileCell(layout, [&](int column, int row) {
    if (!BackgroundTiles::Contains(column, row)) return;
    const int x = CellX(column);
    const int y = CellY(row);
    display.gfx.GetImage(x, y, x + kBlockImageWidth - 1, y + kBlockImageHeight - 1,
                         display.backgroundTiles.At(column, row));
  });
}

void FreeBackgroundTiles(Display& display, const GameLayout& layout) {
  ForEachTileCell(layout, [&](int column, int row) {
    if (!BackgroundTiles::Contains(column, row)) return;
    // Swapping with an empty image really gives the storage back.
    Image empty;
    std::swap(display.backgroundTiles.At(column, row), empty);
  });
}

}  // namespace molvex
