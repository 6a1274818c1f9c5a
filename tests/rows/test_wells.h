#pragma once

// Helpers for tests that build wells by hand: the well's fixed cells, and the
// joins of a block as a set of sides, so results can be checked against what a
// join means rather than against the tables that produce it.

#include <cstdint>
#include <optional>
#include <utility>

#include "play/well.h"
#include "settings/settings.h"

namespace molvex::testing {

enum Side : uint8_t { kLeft = 1, kUp = 2, kRight = 4, kDown = 8 };

// The sides a (connectionKind, orientation) pair joins; nullopt for a pair
// that has no block image.
inline std::optional<uint8_t> JoinedSides(int kind, int orientation) {
  static constexpr uint8_t kSides[5][5] = {
      {0, 0xff, 0xff, 0xff, 0xff},
      {0xff, kLeft, kUp, kRight, kDown},
      {0xff, kLeft | kUp, kUp | kRight, kRight | kDown, kDown | kLeft},
      {0xff, kLeft | kUp | kRight, kUp | kRight | kDown, kRight | kDown | kLeft,
       kDown | kLeft | kUp},
      {0xff, kLeft | kRight, kUp | kDown, kLeft | kRight, kUp | kDown},
  };
  if (kind < 0 || kind > 4 || orientation < 0 || orientation > 4) return std::nullopt;
  if (kSides[kind][orientation] == 0xff) return std::nullopt;
  return kSides[kind][orientation];
}

// Every pair with a block image, Isolated first.
inline constexpr std::pair<int, int> kBuiltPairs[] = {
    {0, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 2}, {2, 3}, {2, 4},
    {3, 1}, {3, 2}, {3, 3}, {3, 4}, {4, 1}, {4, 2}, {4, 3}, {4, 4},
};

// One of the pairs that join exactly these sides (flip picks between the two
// Straight orientations); nullopt for all four sides, which no piece has.
inline std::optional<std::pair<int, int>> PairForSides(uint8_t sides, bool flip = false) {
  std::optional<std::pair<int, int>> found;
  for (auto [kind, orientation] : kBuiltPairs) {
    if (JoinedSides(kind, orientation) != sides) continue;
    if (!found || flip) found = std::pair{kind, orientation};
    if (!flip) break;
  }
  return found;
}

// Walls, floor and the obstacle rows outside the walls, as a new game has them.
inline Well EmptyWell(const Settings& settings) {
  Well well;
  const int left = settings.leftColumn;
  const int right = settings.rightColumn;
  for (int column = left - 8; column <= right + 8; ++column) {
    if (column >= left - 1 && column <= right) continue;
    well.At(column, 8).occupied = 1;
    well.At(column, 13).occupied = 1;
  }
  for (int row = -1; row <= 21; ++row) {
    for (int column : {left - 1, right + 1, right + 2}) well.At(column, row).occupied = 1;
  }
  for (int column = left - 1; column <= right + 1; ++column) {
    well.At(column, 21).occupied = 1;
    well.At(column, 22).occupied = 1;
  }
  return well;
}

inline Settings GameTypeSettings(bool extended) {
  Settings settings;
  settings.gameType = extended ? 1 : 0;
  settings.extendedGame = extended;
  settings.leftColumn = extended ? 0 : 2;
  settings.rightColumn = extended ? 13 : 11;
  return settings;
}

}  // namespace molvex::testing
