#include "rows/flight_path.h"

#include <cmath>

#include "render/cell_drawing.h"

namespace molvex {

namespace {

// The grid the dot is tested against: outside it the dot always shows.
constexpr int kFirstTestedColumn = -6;
constexpr int kLastTestedColumn = 18;
constexpr int kLastTestedRow = 22;
constexpr int kClosedBackground = 1;

bool InsideClosedBand(const GameLayout& layout, int x) {
  return CellX(layout.leftColumn) - 20 < x && x < CellX(layout.rightColumn + 1);
}

}  // namespace

int FlightYAfter(int x) { return 300 - static_cast<int>(std::lround(std::sqrt(50.0 * x))); }

// Integer division truncates towards zero, the same as truncating the real quotient.
int FlightCellColumn(int x) { return (x - (CellX(0) - 2)) / kCellWidth; }
int FlightCellRow(int y) { return (y - CellY(0)) / kCellHeight; }

bool FlightDotHidden(const Well& well, const GameLayout& layout, const Settings& settings, int x,
                     int y) {
  if (settings.backgroundType == kClosedBackground && InsideClosedBand(layout, x)) return true;
  const int column = FlightCellColumn(x);
  const int row = FlightCellRow(y);
  if (column < kFirstTestedColumn || column > kLastTestedColumn || row > kLastTestedRow) {
    return false;
  }
  return well.Occupied(column, row);
}

}  // namespace molvex
