#pragma once

// The playing grid, indexed [column -16..28][row -1..22]. Walls, floor and
// the obstacle cells outside the walls are occupied cells, so no movement
// test needs a bounds check.

#include <array>
#include <cstddef>
#include <cstdint>

namespace molvex {

// The visible well: row 1 at the top, row 20 at the bottom. Rows -1 and 0
// lie above it, rows 21 and 22 are the floor.
constexpr int kTopVisibleRow = 1;
constexpr int kBottomRow = 20;

struct Cell {
  uint8_t colour = 0;
  uint8_t occupied = 0;
  uint8_t connectionKind = 0;
  uint8_t orientation = 0;
};

class Well {
 public:
  static constexpr int kFirstColumn = -16;
  static constexpr int kLastColumn = 28;
  static constexpr int kFirstRow = -1;
  static constexpr int kLastRow = 22;
  static constexpr int kColumns = kLastColumn - kFirstColumn + 1;
  static constexpr int kRows = kLastRow - kFirstRow + 1;

  static constexpr bool Contains(int column, int row) {
    return column >= kFirstColumn && column <= kLastColumn && row >= kFirstRow && row <= kLastRow;
  }
  Cell& At(int column, int row) { return cells[Index(column, row)]; }
  const Cell& At(int column, int row) const { return cells[Index(column, row)]; }
  // Where a cell lies in a column-major table of the whole grid.
  static constexpr std::size_t Index(int column, int row) {
    return static_cast<std::size_t>((column - kFirstColumn) * kRows + (row - kFirstRow));
  }
  // Outside the grid counts as empty.
  bool Occupied(int column, int row) const {
    return Contains(column, row) && At(column, row).occupied != 0;
  }

 private:
  std::array<Cell, kColumns * kRows> cells{};
};

}  // namespace molvex
