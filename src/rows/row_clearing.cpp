#include "rows/row_clearing.h"

#include "program.h"
#include "render/cell_drawing.h"
#include "render/page_flip.h"
#include "rows/four_row_flight.h"
#include "rows/link_cutting.h"
#include "rows/row_sounds.h"
#include "rows/scoring.h"

namespace molvex {

namespace {

constexpr int kWipeStepMs = 28;
constexpr int kFourRows = 4;

void DrawWellCell(Display& display, const Well& well, const GameLayout& layout, int column,
                  int row) {
  const Cell& cell = well.At(column, row);
  DrawCellImage(display, column, row, cell.colour, cell.connectionKind, cell.orientation,
                layout.solidPieces);
}

// Hidden rows are never drawn: a row there would land on the well's frame.
void RefreshIfOccupied(Display& display, const Well& well, const GameLayout& layout, int column,
                       int row) {
  if (row >= kTopVisibleRow && well.Occupied(column, row)) {
    DrawWellCell(display, well, layout, column, row);
  }
}

// One page's share of a wipe step: the two cells of every removed row.
void WipeCells(Display& display, const Well& well, const GameLayout& layout, const RowSlots& slots,
               int step) {
  for (std::size_t i = 0; i < slots.rows.size(); ++i) {
    const int row = slots.rows[i];
    if (row == 0) continue;
    const int below = i == 0 ? 0 : slots.rows[i - 1];
    const int above = i + 1 == slots.rows.size() ? 0 : slots.rows[i + 1];
    RestoreCell(display, 6 - step, row);
    RestoreCell(display, 7 + step, row);
    RefreshRowNeighbours(display, well, layout, row, below, above, step);
  }
}

void PlayTick(Platform& platform, const Settings& settings) {
  if (!settings.SoundOn()) return;
  platform.StartTone(100);
  platform.DelayMs(3);
  platform.StopTone();
}

// The rows are wiped from the middle of the well outwards, two columns per step.
void Wipe(Program& program, const RowSlots& slots, int clearSpeedup) {
  const int lastStep = 6 - program.layout.leftColumn;
  const auto stepDelay = static_cast<uint16_t>(kWipeStepMs - clearSpeedup);
  for (int step = 0; step <= lastStep; ++step) {
    // A step lasts its tick and its delay, however short: its flips do not
    // wait for a refresh, which would stretch every step to two refreshes.
    // Each refresh shows whichever page stands at that moment.
    for (int page = 0; page < 2; ++page) {
      WipeCells(program.display, program.well, program.layout, slots, step);
      FlipPageWithoutWaiting(program.display);
    }
    PlayTick(program.platform, program.settings);
    program.platform.DelayMs(stepDelay);
  }
  program.platform.DelayMs(stepDelay);
}

// Only cells that changed their occupied flag or that are occupied now are
// touched; the rest already show the right thing. Like the wipe's, its flips
// do not wait for a refresh: the sweep follows the wipe at once.
void Redraw(Display& display, const Well& well, const GameLayout& layout, const Well& before,
            int lowestRemoved) {
  const int lastRow = lowestRemoved == kBottomRow ? kBottomRow : lowestRemoved + 1;
  for (int page = 0; page < 2; ++page) {
    for (int row = 1; row <= lastRow; ++row) {
      for (int column = layout.leftColumn; column <= layout.rightColumn; ++column) {
        if (well.Occupied(column, row)) {
          DrawWellCell(display, well, layout, column, row);
        } else if (before.Occupied(column, row)) {
          RestoreCell(display, column, row);
        }
      }
    }
    FlipPageWithoutWaiting(display);
  }
}

}  // namespace

void RefreshRowNeighbours(Display& display, const Well& well, const GameLayout& layout, int row,
                          int below, int above, int step) {
  const int columns[] = {6 - step, 7 + step};
  if (below == 0 && row != kBottomRow) {
    for (int column : columns) RefreshIfOccupied(display, well, layout, column, row + 1);
  }
  if (above == 0) {
    for (int column : columns) RefreshIfOccupied(display, well, layout, column, row - 1);
  }
}

void RemoveRows(Program& program, const RowSlots& slots) {
  CutLinksAroundRows(program.well, program.layout, slots);
  Wipe(program, slots, ClearSpeedup(slots));
  // The well still held the removed rows during the wipe; they were only
  // erased from the screen.
  const Well before = program.well;
  PackRows(program.well, program.layout, slots);
  Redraw(program.display, program.well, program.layout, before, slots.rows[0]);
}

void ClearFullRows(Program& program) {
  const RowSlots slots = FindFullRows(program.well, program.layout);
  if (slots.rows[0] == 0) return;
  RemoveRows(program, slots);
  if (program.settings.SoundOn()) PlaySweep(program.platform);
  program.platform.StopTone();
  const int removed = slots.Count();
  AddClearedRows(program.game, removed);
  if (removed == kFourRows)
    FourRowFlight(program.display, program.well, program.layout, program.settings);
}

}  // namespace molvex
