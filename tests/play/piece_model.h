#pragma once

// An independent model of the pieces for the tests: shapes from the pictures
// of the thirteen kinds, joins from the side table, turns by plain geometry.

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "numbered.h"
#include "play/piece.h"

namespace molvex::test {

// Occupied box cells as (column, row), sorted.
using Shape = std::vector<std::pair<int, int>>;

// Box rows 1..3 of every kind, columns 1..4 ("X" occupied).
inline constexpr std::array<std::array<const char*, 3>, 13> kKindPictures{{
    {"....", "XXX.", "X..."},
    {"....", "XXX.", ".X.."},
    {"....", "XXX.", "..X."},
    {"....", ".XX.", "XX.."},
    {"....", "XX..", ".XX."},
    {"....", "XXXX", "...."},
    {"....", "XX..", "XX.."},
    {"X...", "XXX.", ".X.."},
    {"..X.", "XXX.", ".X.."},
    {"....", "XXX.", "X.X."},
    {"XX..", ".XX.", "..X."},
    {"XXX.", ".X..", ".X.."},
    {"XXX.", "X...", "X..."},
}};

inline Shape PictureShape(int kind) {
  Shape shape;
  for (int r = 1; r <= 3; ++r) {
    for (int c = 1; c <= 4; ++c) {
      if (Numbered(Numbered(kKindPictures[static_cast<std::size_t>(kind)], r), c) == 'X')
        shape.emplace_back(c, r);
    }
  }
  std::sort(shape.begin(), shape.end());
  return shape;
}

inline Shape BoxShape(const PieceBox& box) {
  Shape shape;
  for (int c = 1; c <= 4; ++c) {
    for (int r = 1; r <= 4; ++r) {
      if (box.At(c, r).occupied) shape.emplace_back(c, r);
    }
  }
  return shape;
}

// A quarter turn about box cell (2, 2) on a screen whose y grows downwards.
inline Shape TurnShape(const Shape& shape, bool clockwise) {
  Shape turned;
  for (auto [c, r] : shape) {
    const int dx = c - 2;
    const int dy = r - 2;
    turned.emplace_back(clockwise ? 2 - dy : 2 + dy, clockwise ? 2 + dx : 2 - dx);
  }
  std::sort(turned.begin(), turned.end());
  return turned;
}

inline Shape ShiftShape(const Shape& shape, int dc, int dr) {
  Shape shifted;
  for (auto [c, r] : shape) shifted.emplace_back(c + dc, r + dr);
  return shifted;
}

// Sides as a mask: 1 left, 2 up, 4 right, 8 down.
constexpr int kLeft = 1, kUp = 2, kRight = 4, kDown = 8;

// Which sides a (connectionKind, orientation) pair joins.
inline int JoinedSides(int kind, int orientation) {
  static constexpr int kEnds[4] = {kLeft, kUp, kRight, kDown};
  static constexpr int kCorners[4] = {kUp | kLeft, kUp | kRight, kRight | kDown, kDown | kLeft};
  static constexpr int kTees[4] = {kLeft | kUp | kRight, kUp | kRight | kDown,
                                   kRight | kDown | kLeft, kDown | kLeft | kUp};
  static constexpr int kStraights[4] = {kLeft | kRight, kUp | kDown, kLeft | kRight, kUp | kDown};
  if (kind == 0) return orientation == 0 ? 0 : -1;
  if (orientation < 1 || orientation > 4) return -1;
  switch (kind) {
    case 1:
      return kEnds[orientation - 1];
    case 2:
      return kCorners[orientation - 1];
    case 3:
      return kTees[orientation - 1];
    case 4:
      return kStraights[orientation - 1];
    default:
      return -1;
  }
}

inline bool Contains(const Shape& shape, int c, int r) {
  return std::find(shape.begin(), shape.end(), std::make_pair(c, r)) != shape.end();
}

// Empty when every block joins exactly the blocks next to it; else a
// description of the first block that does not.
inline std::string JoinMismatch(const PieceBox& box) {
  const Shape shape = BoxShape(box);
  for (auto [c, r] : shape) {
    const BoxCell& cell = box.At(c, r);
    int neighbours = 0;
    if (Contains(shape, c - 1, r)) neighbours |= kLeft;
    if (Contains(shape, c, r - 1)) neighbours |= kUp;
    if (Contains(shape, c + 1, r)) neighbours |= kRight;
    if (Contains(shape, c, r + 1)) neighbours |= kDown;
    if (JoinedSides(cell.connectionKind, cell.orientation) != neighbours) {
      return "block (" + std::to_string(c) + "," + std::to_string(r) + ") joins " +
             std::to_string(cell.connectionKind) + "/" + std::to_string(cell.orientation);
    }
  }
  return "";
}

}  // namespace molvex::test
