#pragma once

// The next piece: drawn from the sequence, then promoted to the falling one.

namespace molvex {

struct PieceSequence;
struct PieceState;

void NewPiece(PieceState& piece, PieceSequence& sequence);
void PromoteNext(PieceState& piece);

}  // namespace molvex
