#pragma once

// What the player and the fall timer do to the falling piece. Each action is
// either refused, leaving everything as it was, or shown at once with one
// page flip.

namespace molvex {

struct Display;
struct GameLayout;
struct PieceState;
struct Program;

enum class Turn { CounterClockwise, Clockwise };

void MoveLeft(Program& program);
void MoveRight(Program& program);
void RotatePiece(Program& program, Turn turn);
// A timed step or a Slow Drop: one row down, or the end of a resting piece.
void FallStep(Program& program);
void QuickDropPiece(Program& program);
void ToggleNextPreview(Program& program);

// Every visible change of the falling piece goes between these two: the
// first erases what the drawing page still shows and remembers the position
// the shown page holds, the second draws the changed piece and flips. So the
// shown page always has the piece where it is, the drawing page where it was.
void BeginPieceChange(Program& program);
void FinishPieceChange(Display& display, const PieceState& piece, const GameLayout& layout);

// After a move or turn: a piece that now rests waits the lock delay, one that
// can fall the level's fall delay. The fall timer itself runs on, so moving a
// resting piece never buys it more time.
void ApplyRestingRule(Program& program);

}  // namespace molvex
