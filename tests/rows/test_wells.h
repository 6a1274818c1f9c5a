#pragma once

// Helpers for tests that build wells by hand: the well's fixed cells, and the
// joins of a block as a set of sides, so results can be checked against what a
// join means rather than against the tables that produce it.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "settings/game_layout.h"
#include "well.h"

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
inline Well EmptyWell(const GameLayout& layout) {
  Well well;
  const int left = layout.leftColumn;
  const int right = layout.rightColumn;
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

inline GameLayout GameTypeLayout(bool extended) {
  Settings settings;
  settings.gameType = extended ? 1 : 0;
  GameLayout layout;
  layout.Follow(settings);
  return layout;
}

// Which sides a random block joins, kept beside the well to check against.
using SideMap = std::array<std::array<uint8_t, Well::kRows>, Well::kColumns>;
inline uint8_t& SidesAt(SideMap& map, int column, int row) {
  return map[static_cast<std::size_t>(column - Well::kFirstColumn)]
            [static_cast<std::size_t>(row - Well::kFirstRow)];
}

// A well of random blocks joined at random into pieces of up to three links
// per block, with the given rows full and no other row full.
inline Well RandomJoinedWell(std::mt19937& rng, const GameLayout& layout,
                             const std::vector<int>& full, SideMap& sides) {
  Well well = EmptyWell(layout);
  sides = {};
  auto chance = [&](int percent) { return static_cast<int>(rng() % 100) < percent; };
  for (int row = -1; row <= 20; ++row) {
    const bool rowFull = std::find(full.begin(), full.end(), row) != full.end();
    for (int column = layout.leftColumn; column <= layout.rightColumn; ++column) {
      if (rowFull || chance(55)) {
        well.At(column, row) = {static_cast<uint8_t>(1 + rng() % 7), 1, 0, 0};
      }
    }
    bool rowFullNow = true;
    for (int column = layout.leftColumn; column <= layout.rightColumn; ++column) {
      rowFullNow = rowFullNow && well.Occupied(column, row);
    }
    if (!rowFull && rowFullNow) {
      well.At(layout.leftColumn + static_cast<int>(rng() % 10), row).occupied = 0;
    }
  }
  auto bits = [](uint8_t v) { return __builtin_popcount(v); };
  for (int row = -1; row <= 20; ++row) {
    for (int column = layout.leftColumn; column <= layout.rightColumn; ++column) {
      if (!well.Occupied(column, row)) continue;
      uint8_t& here = SidesAt(sides, column, row);
      struct Link {
        int dc, dr;
        uint8_t mine, theirs;
      };
      for (Link link : {Link{1, 0, kRight, kLeft}, Link{0, 1, kDown, kUp}}) {
        const int c = column + link.dc;
        const int r = row + link.dr;
        if (c > layout.rightColumn || r > 20 || !well.Occupied(c, r)) continue;
        uint8_t& there = SidesAt(sides, c, r);
        if (bits(here) < 3 && bits(there) < 3 && chance(50)) {
          here |= link.mine;
          there |= link.theirs;
        }
      }
    }
  }
  for (int row = -1; row <= 20; ++row) {
    for (int column = layout.leftColumn; column <= layout.rightColumn; ++column) {
      if (!well.Occupied(column, row)) continue;
      const auto pair = PairForSides(SidesAt(sides, column, row), chance(50));
      well.At(column, row).connectionKind = static_cast<uint8_t>(pair->first);
      well.At(column, row).orientation = static_cast<uint8_t>(pair->second);
    }
  }
  return well;
}

}  // namespace molvex::testing
