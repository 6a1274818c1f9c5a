#include "rows/row_removal.h"

namespace molvex {

namespace {

constexpr int kSpeedupPerRow = 7;
// The rows rebuilt by packing; the hidden rows above them keep their cells.
constexpr int kFirstWrittenRow = 1;
// Packing empties up to four rows at the top, the walls included; the wall
// rows that could have been emptied are built again.
constexpr int kLastRebuiltWallRow = 4;

// One column of the well, row by row.
using Column = std::array<Cell, Well::kRows>;

Cell& RowOf(Column& column, int row) {
  return column[static_cast<std::size_t>(row - Well::kFirstRow)];
}

void PackColumn(Well& well, const RowSlots& slots, int column) {
  Column packed{};
  int target = Well::kLastRow;
  for (int row = Well::kLastRow; row >= Well::kFirstRow; --row) {
    if (!slots.Holds(row)) RowOf(packed, target--) = well.At(column, row);
  }
  // Rows left over at the top received nothing: they stay empty.
  for (int row = kFirstWrittenRow; row <= Well::kLastRow; ++row) {
    well.At(column, row) = RowOf(packed, row);
  }
}

}  // namespace

int RowSlots::Count() const {
  int count = 0;
  for (int16_t row : rows) count += row != 0 ? 1 : 0;
  return count;
}

bool RowSlots::Holds(int row) const {
  if (row == 0) return false;
  for (int16_t slot : rows) {
    if (slot == row) return true;
  }
  return false;
}

bool RowFull(const Well& well, const GameLayout& layout, int row) {
  for (int column = layout.leftColumn; column <= layout.rightColumn; ++column) {
    if (!well.Occupied(column, row)) return false;
  }
  return true;
}

RowSlots FindFullRows(const Well& well, const GameLayout& layout) {
  RowSlots slots;
  std::size_t next = 0;
  for (int row = kBottomRow; row >= kTopVisibleRow; --row) {
    if (!RowFull(well, layout, row)) continue;
    slots.rows[next] = static_cast<int16_t>(row);
    if (next + 1 < slots.rows.size()) ++next;
  }
  return slots;
}

int ClearSpeedup(const RowSlots& slots) {
  int clearSpeedup = 0;
  for (std::size_t i = 0; i < slots.rows.size(); ++i) {
    if (slots.rows[i] == 0) continue;
    if (i == 0 && slots.rows[i] == kBottomRow) continue;
    clearSpeedup += kSpeedupPerRow;
  }
  return clearSpeedup;
}

void PackRows(Well& well, const GameLayout& layout, const RowSlots& slots) {
  for (int column = layout.leftColumn - 1; column <= layout.rightColumn + 2; ++column) {
    PackColumn(well, slots, column);
  }
  const int wallColumns[] = {layout.leftColumn - 1, layout.rightColumn + 1, layout.rightColumn + 2};
  for (int column : wallColumns) {
    for (int row = kFirstWrittenRow; row <= kLastRebuiltWallRow; ++row) {
      well.At(column, row).occupied = 1;
    }
  }
}

}  // namespace molvex
