#pragma once

// The start palette and the colours of the six piece colour schemes.

#include <array>

#include "platform/graphics.h"

namespace molvex {

struct PaletteEntry {
  int index;
  Rgb rgb;
};

// In the order the entries are set. Index 6 is left alone: it keeps the
// hardware's brown, which the planet's body uses.
inline constexpr std::array<PaletteEntry, 15> kStartPalette{{
    {0, {0, 0, 0}},
    {1, {40, 40, 40}},
    {2, {40, 40, 40}},
    {3, {40, 40, 40}},
    {4, {40, 40, 40}},
    {5, {40, 40, 40}},
    {7, {40, 40, 40}},
    {8, {40, 40, 40}},
    {9, {30, 30, 30}},
    {10, {40, 40, 40}},
    {11, {10, 10, 10}},
    {12, {35, 0, 15}},
    {13, {0, 0, 20}},
    {14, {16, 10, 18}},
    {15, {18, 18, 18}},
}};

// The scheme outside games: title, menus and name entry.
inline constexpr std::array<Rgb, 7> kFixedScheme{{
    {0, 0, 40},
    {0, 40, 0},
    {0, 40, 40},
    {10, 0, 35},
    {10, 35, 35},
    {40, 40, 0},
    {40, 40, 40},
}};

// Each level scheme is three intensities A, B, C ...
struct SchemeLevels {
  uint8_t a, b, c;
};
inline constexpr std::array<SchemeLevels, 5> kLevelSchemeLevels{{
    {60, 40, 20},
    {55, 45, 20},
    {55, 40, 25},
    {50, 45, 25},
    {50, 40, 30},
}};

// ... spread over the seven block colours by one fixed permutation: for each
// colour, which of A (0), B (1), C (2) gives its red, green and blue.
inline constexpr std::array<std::array<int, 3>, 7> kSchemePermutation{{
    {1, 2, 0},
    {2, 0, 1},
    {2, 1, 0},
    {0, 2, 1},
    {0, 1, 2},
    {1, 0, 2},
    {1, 1, 1},
}};

}  // namespace molvex
