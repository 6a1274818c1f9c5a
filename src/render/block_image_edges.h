#pragma once

// How each of the seventeen cell images of a block colour is bevelled, and
// the exact strokes of every kind of side. Sides are drawn bottom, top,
// left, right, so later sides overwrite earlier ones where they meet.

#include <array>

namespace molvex {

enum EdgeType : int {
  EdgeNone = 0,
  EdgeBevel = 1,
  EdgeRunClockwise = 2,
  EdgeRunAnticlockwise = 3,
  EdgeNotchA = 4,
  EdgeNotchB = 5,
  EdgeBothNotches = 6,
  EdgeFull = 7,
};

enum BlockSide : int { SideBottom = 0, SideTop = 1, SideLeft = 2, SideRight = 3 };
constexpr int kBlockSideCount = 4;

struct BlockImageRecipe {
  int kind;
  int orientation;
  // Indexed by BlockSide: bottom, top, left, right.
  std::array<EdgeType, kBlockSideCount> edges;
};

// In building order.
inline constexpr std::array<BlockImageRecipe, 17> kBlockImageRecipes{{
    {0, 0, {EdgeBevel, EdgeBevel, EdgeBevel, EdgeBevel}},
    {1, 1, {EdgeRunClockwise, EdgeRunAnticlockwise, EdgeNone, EdgeBevel}},
    {1, 2, {EdgeBevel, EdgeNone, EdgeRunClockwise, EdgeRunAnticlockwise}},
    {1, 3, {EdgeRunAnticlockwise, EdgeRunClockwise, EdgeBevel, EdgeNone}},
    {1, 4, {EdgeNone, EdgeBevel, EdgeRunAnticlockwise, EdgeRunClockwise}},
    {2, 1, {EdgeRunClockwise, EdgeNotchA, EdgeNotchA, EdgeRunAnticlockwise}},
    {2, 2, {EdgeRunAnticlockwise, EdgeNotchB, EdgeRunClockwise, EdgeNotchB}},
    {2, 3, {EdgeNotchB, EdgeRunClockwise, EdgeRunAnticlockwise, EdgeNotchA}},
    {2, 4, {EdgeNotchA, EdgeRunAnticlockwise, EdgeNotchB, EdgeRunClockwise}},
    {3, 1, {EdgeFull, EdgeBothNotches, EdgeNotchA, EdgeNotchB}},
    {3, 2, {EdgeNotchB, EdgeNotchB, EdgeFull, EdgeBothNotches}},
    {3, 3, {EdgeBothNotches, EdgeFull, EdgeNotchB, EdgeNotchA}},
    {3, 4, {EdgeNotchA, EdgeNotchA, EdgeBothNotches, EdgeFull}},
    {4, 1, {EdgeFull, EdgeFull, EdgeNone, EdgeNone}},
    {4, 2, {EdgeNone, EdgeNone, EdgeFull, EdgeFull}},
    {4, 3, {EdgeFull, EdgeFull, EdgeNone, EdgeNone}},
    {4, 4, {EdgeNone, EdgeNone, EdgeFull, EdgeFull}},
}};

// One stroke: a line with both end points included, or a single pixel.
struct EdgeStroke {
  bool pixel;
  int x1, y1, x2, y2;
};

// The strokes of one side for one of the five basic edge types (Bevel up to
// NotchB); BothNotches and Full are drawn as two of these in turn.
struct EdgeStrokes {
  int colour;
  int count;
  std::array<EdgeStroke, 3> strokes;
  constexpr const EdgeStroke* begin() const { return strokes.data(); }
  constexpr const EdgeStroke* end() const { return strokes.data() + count; }
};

constexpr EdgeStroke EdgeLine(int x1, int y1, int x2, int y2) { return {false, x1, y1, x2, y2}; }
constexpr EdgeStroke EdgePixel(int x, int y) { return {true, x, y, x, y}; }

// [side][edge type 1..5 as 0..4]. The bevel colours are top 9, left 10,
// right 11, bottom 15; a notch takes the colour of the side it continues.
inline constexpr std::array<std::array<EdgeStrokes, 5>, kBlockSideCount> kEdgeStrokes{{
    // Bottom
    {{
        {15, 2, {EdgeLine(2, 12, 17, 12), EdgeLine(3, 11, 16, 11)}},
        {15, 2, {EdgeLine(1, 12, 17, 12), EdgeLine(1, 11, 16, 11)}},
        {15, 2, {EdgeLine(2, 12, 18, 12), EdgeLine(3, 11, 18, 11)}},
        {10, 2, {EdgeLine(2, 12, 3, 12), EdgePixel(3, 11)}},
        {11, 2, {EdgeLine(16, 12, 17, 12), EdgePixel(16, 11)}},
    }},
    // Top
    {{
        {9, 2, {EdgeLine(2, 1, 17, 1), EdgeLine(3, 2, 16, 2)}},
        {9, 2, {EdgeLine(2, 1, 18, 1), EdgeLine(3, 2, 18, 2)}},
        {9, 2, {EdgeLine(1, 1, 17, 1), EdgeLine(1, 2, 16, 2)}},
        {10, 2, {EdgeLine(2, 1, 3, 1), EdgePixel(3, 2)}},
        {11, 2, {EdgeLine(16, 1, 17, 1), EdgePixel(16, 2)}},
    }},
    // Left
    {{
        {10, 3, {EdgeLine(1, 1, 1, 12), EdgeLine(2, 2, 2, 11), EdgeLine(3, 3, 3, 10)}},
        {10, 3, {EdgeLine(1, 1, 1, 12), EdgeLine(2, 1, 2, 11), EdgeLine(3, 1, 3, 10)}},
        {10, 3, {EdgeLine(1, 1, 1, 12), EdgeLine(2, 2, 2, 12), EdgeLine(3, 3, 3, 12)}},
        {9, 2, {EdgeLine(1, 1, 1, 2), EdgePixel(2, 2)}},
        {15, 2, {EdgeLine(1, 11, 1, 12), EdgePixel(2, 11)}},
    }},
    // Right
    {{
        {11, 3, {EdgeLine(18, 1, 18, 12), EdgeLine(17, 2, 17, 11), EdgeLine(16, 3, 16, 10)}},
        {11, 3, {EdgeLine(18, 1, 18, 12), EdgeLine(17, 2, 17, 12), EdgeLine(16, 3, 16, 12)}},
        {11, 3, {EdgeLine(18, 1, 18, 12), EdgeLine(17, 1, 17, 11), EdgeLine(16, 1, 16, 10)}},
        {15, 2, {EdgeLine(18, 11, 18, 12), EdgePixel(17, 11)}},
        {9, 2, {EdgeLine(18, 1, 18, 2), EdgePixel(17, 2)}},
    }},
}};

}  // namespace molvex
