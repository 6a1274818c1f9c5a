#pragma once

// The next piece: drawn from the sequence, then promoted to the falling one.

namespace molvex {

struct Program;
struct PieceState;

void NewPiece(Program& program);
void PromoteNext(PieceState& piece);

}  // namespace molvex
