#pragma once

// What removing rows does to the well itself: which rows go, how fast their
// wipe runs, and how the rows above close the gaps.

#include <array>
#include <cstdint>

#include "settings/game_layout.h"
#include "well.h"

namespace molvex {

// Rows chosen for removal, R1 the lowest on the screen (largest row number)
// to R4 the highest; 0 marks an empty slot. Filled slots come first.
struct RowSlots {
  std::array<int16_t, 4> rows{};

  int Count() const;
  bool Holds(int row) const;
};

bool RowFull(const Well& well, const GameLayout& layout, int row);

// Scans rows 20 up to 1. Only four rows fit: a fifth full row replaces R4,
// so with five full rows the fourth-lowest stays for the next landing.
RowSlots FindFullRows(const Well& well, const GameLayout& layout);

// Milliseconds the 28 ms wipe step is shortened: 7 per removed row, except a
// lone bottom row, so that one row at the bottom gets the slowest wipe.
int ClearSpeedup(const RowSlots& slots);

// Closes the gaps over the play columns and the walls: every row that stays
// moves down by the number of removed rows below it. Only rows 1..22 are
// written, so whatever lay in rows -1 and 0 also stays there.
void PackRows(Well& well, const GameLayout& layout, const RowSlots& slots);

}  // namespace molvex
