#include "play/next_piece.h"

#include "play/piece.h"
#include "play/piece_kinds.h"
#include "play/piece_sequence.h"

namespace molvex {

void NewPiece(PieceState& piece, PieceSequence& sequence) {
  for (auto& column : piece.nextBox.cells) {
    for (BoxCell& cell : column) cell.occupied = false;
  }
  piece.nextKind = sequence[sequence.sequenceIndex];
  sequence.sequenceIndex = static_cast<int16_t>((sequence.sequenceIndex + 1) % kSequenceLength);
  // A sequence entry is a kind only once a sequence has been drawn; keep a
  // stray value from indexing past the table.
  if (piece.nextKind < 0 || piece.nextKind >= kPieceKindCount) piece.nextKind = 0;
  for (const PieceBlock& block : kPieceKinds[static_cast<std::size_t>(piece.nextKind)]) {
    BoxCell& cell = piece.nextBox.At(block.column, block.row);
    cell.occupied = true;
    cell.connectionKind = block.connectionKind;
    cell.orientation = block.orientation;
  }
  piece.nextColour = KindColour(piece.nextKind);
}

void PromoteNext(PieceState& piece) {
  piece.currentBox = piece.nextBox;
  piece.pieceColour = piece.nextColour;
  piece.pieceKind = piece.nextKind;
}

}  // namespace molvex
