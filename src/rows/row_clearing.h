#pragma once

namespace molvex {

struct Program;

// Removes the full rows after a landing, with the wipe, the sweep and, after
// four rows, the flight; adds them to lines and multiplies piecePoints.
void ClearFullRows(Program& program);

}  // namespace molvex
