#pragma once

// The screen's cell grid: cell (column, row) covers x = column*18+187 and
// y = row*12+45, 18 by 12 pixels.

#include "render/block_images.h"

namespace molvex {

struct Display;
struct GameLayout;

// A cell is as large as a block image.
constexpr int kCellWidth = kBlockImageWidth;
constexpr int kCellHeight = kBlockImageHeight;

constexpr int CellX(int column) { return column * kCellWidth + 187; }
constexpr int CellY(int row) { return row * kCellHeight + 45; }

// The solid flag of DrawCellImage, where a caller fixes the style itself
// instead of following the Piece Type setting.
constexpr bool kSolidStyle = true;       // joined shapes: the image of kind and orientation
constexpr bool kSegmentedStyle = false;  // every block an isolated square

void DrawCellImage(Display& display, int column, int row, int colour, int kind, int orientation,
                   bool solid);
void RestoreCell(Display& display, int column, int row);
void ClearPreview(Display& display, const GameLayout& layout);

}  // namespace molvex
