#pragma once

#include <cstddef>

namespace molvex {

// Screens and records number their rows, items, slots and colours from 1, as
// the player and the file count them; the tables behind them count from 0.
// This is the one conversion between the two.
template <typename Table>
constexpr auto& Numbered(Table& table, int number) {
  return table[static_cast<std::size_t>(number - 1)];
}

}  // namespace molvex
