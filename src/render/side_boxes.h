#pragma once

// The two boxes beside the well on the cell grid, eight cells wide and six
// high: the left one shows the score and the lines, the right one the next
// piece. Their frames take a box's first and last column and rows 8 and 13;
// inside are the six columns between and rows 9 to 12.

#include "settings/game_layout.h"

namespace molvex {

constexpr int kBoxFrameTopRow = 8;
constexpr int kBoxTopRow = 9;
constexpr int kBoxBottomRow = 12;
constexpr int kBoxFrameBottomRow = 13;
constexpr int kBoxColumns = 8;

// A box's first column, its left frame.
constexpr int LeftBoxColumn(const GameLayout& layout) { return layout.leftColumn - 10; }
constexpr int NextBoxColumn(const GameLayout& layout) { return layout.rightColumn + 3; }

}  // namespace molvex
