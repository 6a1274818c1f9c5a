#pragma once

// Repairs the joins of the blocks next to a removed row, so that a piece cut
// in two shows its cut edges in the "Solid" style.

#include "rows/link_cut_tables.h"
#include "rows/row_removal.h"
#include "settings/game_layout.h"
#include "well.h"

namespace molvex {

// Rewrites the cell's pair by the first rule that matches it.
void ApplyLinkCut(Cell& cell, const std::array<LinkCut, 8>& rules);

// The cells of row - 1 (play columns and walls) lose their links downwards.
void CutLinksAbove(Well& well, const GameLayout& layout, int row);
// The cells of row + 1 lose their links upwards.
void CutLinksBelow(Well& well, const GameLayout& layout, int row);

// Both cuts for every removed row: first the rows above them, then the rows
// below, lowest removed row first.
void CutLinksAroundRows(Well& well, const GameLayout& layout, const RowSlots& slots);

}  // namespace molvex
