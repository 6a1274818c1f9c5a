#pragma once

// The falling piece against the well: resting, drawn, erased and locked.

namespace molvex {

struct Program;
struct PieceState;
class Well;

// True when a block of the falling piece has an occupied cell right under it.
bool PieceResting(const PieceState& piece, const Well& well);
void DrawPiece(Program& program, int colour);
void ErasePiece(Program& program);
void LockPiece(Program& program, int colour);

}  // namespace molvex
