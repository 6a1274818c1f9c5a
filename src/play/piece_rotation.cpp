#include "play/piece.h"
#include "play/piece_actions.h"
#include "play/piece_kinds.h"
#include "program.h"

namespace molvex {

namespace {

constexpr int kSKind = 3;
constexpr int kZKind = 4;

// The S, the Z and the bar flip between two positions whichever key asks:
// their own shape decides the way round.
Turn TurnFor(const PieceState& piece, Turn asked) {
  const PieceBox& box = piece.currentBox;
  switch (piece.pieceKind) {
    case kBarKind:
      return box.At(4, 2).occupied ? Turn::Clockwise : Turn::CounterClockwise;
    case kSKind:
      return box.At(3, 2).occupied ? Turn::CounterClockwise : Turn::Clockwise;
    case kZKind:
      return box.At(1, 2).occupied ? Turn::CounterClockwise : Turn::Clockwise;
    default:
      return asked;
  }
}

// A quarter turn moves every joined side with it; Isolated (0) has none.
int16_t TurnOrientation(int16_t orientation, Turn turn) {
  if (orientation < 1 || orientation > 4) return orientation;
  if (turn == Turn::Clockwise) return static_cast<int16_t>(orientation % 4 + 1);
  return static_cast<int16_t>((orientation + 2) % 4 + 1);
}

BoxCell WithOrientation(BoxCell cell, int16_t orientation) {
  cell.orientation = orientation;
  return cell;
}

// The 3x3 part turns about box cell (2, 2); the bar's two outer cells, (4, 2)
// and (2, 4), swap between its horizontal and vertical position.
PieceBox TurnedBox(const PieceBox& old, Turn turn) {
  PieceBox turned;
  for (int c = 1; c <= 3; ++c) {
    for (int r = 1; r <= 3; ++r) {
      const BoxCell& from = turn == Turn::CounterClockwise ? old.At(4 - r, c) : old.At(r, 4 - c);
      turned.At(c, r) = WithOrientation(from, TurnOrientation(from.orientation, turn));
    }
  }
  turned.At(4, 2) = WithOrientation(old.At(2, 4), 1);
  turned.At(2, 4) = WithOrientation(old.At(4, 2), 2);
  return turned;
}

bool TurnedBoxFits(const PieceState& piece, const Well& well, const PieceBox& turned) {
  for (int c = 1; c <= 3; ++c) {
    for (int r = 1; r <= 3; ++r) {
      if (turned.At(c, r).occupied &&
          well.Occupied(piece.pieceColumn + c - 1, piece.pieceRow + r - 1)) {
        return false;
      }
    }
  }
  return true;
}

// The bar needs both of its outer cells free, whichever way it turns.
bool BarOuterCellsFree(const PieceState& piece, const Well& well) {
  return !well.Occupied(piece.pieceColumn + 3, piece.pieceRow + 1) &&
         !well.Occupied(piece.pieceColumn + 1, piece.pieceRow + 3);
}

}  // namespace

void RotatePiece(Program& program, Turn asked) {
  PieceState& piece = program.piece;
  const Turn turn = TurnFor(piece, asked);
  if (piece.pieceKind == kSquareKind) return;
  if (piece.pieceKind == kBarKind && !BarOuterCellsFree(piece, program.well)) return;
  // No wall kicks: a turn that does not fit where the piece is, is refused.
  const PieceBox turned = TurnedBox(piece.currentBox, turn);
  if (!TurnedBoxFits(piece, program.well, turned)) return;
  BeginPieceChange(program);
  piece.currentBox = turned;
  FinishPieceChange(program.display, program.piece, program.layout);
  ApplyRestingRule(program);
}

}  // namespace molvex
