#pragma once

#include "rows/row_removal.h"

namespace molvex {

struct Display;
struct GameLayout;
struct Program;
class Well;

// Removes the full rows after a landing, with the wipe, the sweep and, after
// four rows, the flight; adds them to lines and multiplies piecePoints.
void ClearFullRows(Program& program);

// The removal and its animation for the rows in the slots (R1 filled).
void RemoveRows(Program& program, const RowSlots& slots);

// Redraws the blocks beside the two cells of row just wiped at this step, so
// they show their cut edges: the row under the removed rows only from the
// lowest one (below 0), the row over them only from the highest (above 0).
void RefreshRowNeighbours(Display& display, const Well& well, const GameLayout& layout, int row,
                          int below, int above, int step);

}  // namespace molvex
