#include "rows/starting_rows.h"

#include "program.h"
#include "render/cell_drawing.h"
#include "render/page_flip.h"
#include "rows/well_walls.h"

namespace molvex {

namespace {

int TopFilledRow(const GameState& game) { return kBottomRow + 1 - 2 * game.height; }

// Colours are drawn afresh even in a replay; only the holes are kept.
void FillRows(Program& program, bool replay) {
  const GameLayout& layout = program.layout;
  for (int row = kBottomRow; row >= TopFilledRow(program.game); --row) {
    for (int column = layout.leftColumn; column <= layout.rightColumn; ++column) {
      if (!replay) program.keepMap.At(column, row) = 1;
      Cell& cell = program.well.At(column, row);
      cell.occupied = 1;
      cell.colour = static_cast<uint8_t>(program.random.Below(6) + 1);
      cell.connectionKind = 0;
      cell.orientation = 0;
    }
  }
}

// Pre-filled blocks are separate squares whatever the Piece Type says.
void DrawFilledRows(Display& display, const Well& well, const GameLayout& layout, int topRow) {
  for (int pass = 0; pass < 2; ++pass) {
    for (int row = kBottomRow; row >= topRow; --row) {
      for (int column = layout.leftColumn; column <= layout.rightColumn; ++column) {
        const Cell& cell = well.At(column, row);
        DrawCellImage(display, column, row, cell.colour, cell.connectionKind, cell.orientation,
                      kSegmentedStyle);
      }
    }
    FlipPage(display);
  }
}

// Holes come in runs: a cell follows its left neighbour two times in three.
// The first column has even odds.
void DrawHoles(KeepMap& keepMap, const GameLayout& layout, Random& random, int topRow) {
  for (int row = topRow; row <= kBottomRow; ++row) {
    for (int column = layout.leftColumn; column <= layout.rightColumn; ++column) {
      if (column == layout.leftColumn) {
        if (random.Below(2) == 1) keepMap.At(column, row) = 0;
        continue;
      }
      const bool leftIsHole = keepMap.At(column - 1, row) == 0;
      const bool holeAfterHole = random.Below(3) == 2;
      if (leftIsHole == holeAfterHole) keepMap.At(column, row) = 0;
    }
  }
}

void KnockOutHoles(Program& program) {
  const GameLayout& layout = program.layout;
  for (int row = TopFilledRow(program.game); row <= kBottomRow; ++row) {
    for (int column = layout.leftColumn; column <= layout.rightColumn; ++column) {
      if (program.keepMap.At(column, row) == 0)
        PopBlock(program.display, program.well, program.settings, column, row);
    }
  }
}

}  // namespace

void PrepareWell(Program& program) {
  ResetWell(program.well, program.layout);
  if (program.game.height <= 0) return;
  const bool replay = program.menu.replayGame;
  FillRows(program, replay);
  DrawFilledRows(program.display, program.well, program.layout, TopFilledRow(program.game));
  if (!replay)
    DrawHoles(program.keepMap, program.layout, program.random, TopFilledRow(program.game));
  KnockOutHoles(program);
}

void PopBlock(Display& display, Well& well, const Settings& settings, int column, int row) {
  Platform& platform = display.platform;
  well.At(column, row).occupied = 0;
  RestoreCell(display, column, row);
  FlipPage(display);
  // A short falling buzz, 99 down to 85 Hz; the pause is kept with the sound off.
  for (int i = 1; i <= 15; ++i) {
    if (settings.SoundOn()) platform.StartTone(static_cast<uint16_t>(100 - i));
    platform.DelayMs(1);
  }
  platform.StopTone();
  RestoreCell(display, column, row);
}

}  // namespace molvex
