/*
 * Rewrites the joins of cells beside removed rows from the cut tables. It must run before the rows
 * are packed, since the slots name rows by their old numbers.
 */
#include "rows/link_cutting.h"

namespace molvex {

namespace {

// Empty cells are cut too; their pairs are never drawn.
void CutRow(Well& well, const GameLayout& layout, int row, const std::array<LinkCut, 8>& rules) {
  // One wall column on the left and two on the right, the span PackRows moves.
  for (int column = layout.leftColumn - 1; column <= layout.rightColumn + 2; ++column) {
    ApplyLinkCut(well.At(column, row), rules);
  }
}

}  // namespace

void ApplyLinkCut(Cell& cell, const std::array<LinkCut, 8>& rules) {
  for (const LinkCut& rule : rules) {
    if (cell.connectionKind == rule.kindBefore && cell.orientation == rule.orientationBefore) {
      cell.connectionKind = rule.kindAfter;
      cell.orientation = rule.orientationAfter;
      return;
    }
  }
}

void CutLinksAbove(Well& well, const GameLayout& layout, int row) {
  CutRow(well, layout, row - 1, kCutDownwardLink);
}

void CutLinksBelow(Well& well, const GameLayout& layout, int row) {
  CutRow(well, layout, row + 1, kCutUpwardLink);
}

void CutLinksAroundRows(Well& well, const GameLayout& layout, const RowSlots& slots) {
  for (int16_t row : slots.rows) {
    // An empty slot holds 0; without this test it would cut links in row -1.
    if (row != 0) CutLinksAbove(well, layout, row);
  }
  for (int16_t row : slots.rows) {
    if (row != 0) CutLinksBelow(well, layout, row);
  }
}

}  // namespace molvex
