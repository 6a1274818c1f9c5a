#include "rows/well_walls.h"

#include "render/side_boxes.h"

namespace molvex {

namespace {

void MarkObstacleRows(Well& well, int firstColumn, int lastColumn) {
  for (int column = firstColumn; column <= lastColumn; ++column) {
    well.At(column, kBoxFrameTopRow).occupied = 1;
    well.At(column, kBoxFrameBottomRow).occupied = 1;
  }
}

}  // namespace

void ResetWell(Well& well, const GameLayout& layout) {
  const int left = layout.leftColumn;
  const int right = layout.rightColumn;

  for (int column = Well::kFirstColumn; column <= Well::kLastColumn; ++column) {
    for (int row = Well::kFirstRow; row <= Well::kLastRow; ++row) well.At(column, row).occupied = 0;
  }
  // Only the four-row flight looks at these: they hide its dot behind the
  // heading bars of the side boxes.
  MarkObstacleRows(well, left - 8, left - 2);
  MarkObstacleRows(well, right + 1, right + 8);
  // Two wall columns on the right: a 4x4 box whose left column is the last
  // play column still finds its other columns occupied.
  for (int row = Well::kFirstRow; row <= kBottomRow + 1; ++row) {
    well.At(left - 1, row).occupied = 1;
    well.At(right + 1, row).occupied = 1;
    well.At(right + 2, row).occupied = 1;
  }
  for (int column = left - 1; column <= right + 1; ++column) {
    for (int row = kBottomRow + 1; row <= Well::kLastRow; ++row) well.At(column, row).occupied = 1;
  }
  // Never shown: empty cells are never drawn in their own colour.
  for (int column = left; column <= right; ++column) {
    for (int row = Well::kFirstRow; row <= kBottomRow; ++row) well.At(column, row).colour = 4;
  }
}

}  // namespace molvex
