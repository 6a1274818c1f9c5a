/*
 * Turns pieces with RotatePiece and compares the resulting box with an expected shape, found by
 * turning the old shape with TurnShape or written out as a picture. The tests differ in where they
 * turn the piece: in an empty well, in a randomly filled one or beside a wall. Piece, well, screen
 * and timers belong to the Program inside a PlayWorld, so a refused turn can be checked by
 * comparing ScreenNow and stepWait before and after. Shapes are lists of box cells (column, row)
 * counted from 1, and box cell (1, 1) lies at pieceColumn, pieceRow.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "numbered.h"
#include "play/piece.h"
#include "play/piece_actions.h"
#include "play/piece_kinds.h"
#include "play/piece_model.h"
#include "play/play_world.h"

namespace molvex {
namespace {

using test::BoxShape;
using test::PictureShape;
using test::PlayWorld;
using test::Shape;
using test::ShiftShape;
using test::TurnShape;

// Leaves out 3, 4 and 5 (S, Z and bar), whose direction depends on their position and not on the
// key, and the square, which does not turn.
const std::vector<int> kFourWayKinds = {0, 1, 2, 7, 8, 9, 10, 11, 12};

// The way the S, the Z and the bar turn, read off their own shape.
bool ModelTurnsClockwise(int kind, const Shape& shape, bool asked) {
  // Looks at one telltale cell per kind. The S holds (3, 2) both on entry and upright, so its
  // first two turns go counterclockwise and end a row higher; there (3, 2) is empty and the next
  // turn goes clockwise, back to upright. The bar holds (4, 2) only when flat, so flat turns
  // clockwise and upright turns back.
  switch (kind) {
    case 5:
      return test::Contains(shape, 4, 2);
    case 3:
      return !test::Contains(shape, 3, 2);
    case 4:
      return !test::Contains(shape, 1, 2);
    default:
      return asked;
  }
}

TEST(RotatePiece, FourWayKindsTurnAboutTheCentreAndComeBackAfterFourTurns) {
  for (int kind : kFourWayKinds) {
    for (bool clockwise : {false, true}) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << (clockwise ? " cw" : " ccw"));
      PlayWorld world;
      world.Enter(kind, 6, 5);
      std::set<Shape> seen;
      Shape expected = PictureShape(kind);
      for (int turn = 1; turn <= 4; ++turn) {
        RotatePiece(world.program, clockwise ? Turn::Clockwise : Turn::CounterClockwise);
        // The expected shape is built up turn by turn from the picture, not from the box under
        // test, so an error cannot carry over into the expectation.
        expected = TurnShape(expected, clockwise);
        const Shape shape = BoxShape(world.program.piece.currentBox);
        ASSERT_EQ(shape, expected) << "turn " << turn;
        // Solid pieces keep their outline: every join still points at a neighbour.
        ASSERT_EQ(test::JoinMismatch(world.program.piece.currentBox), "") << "turn " << turn;
        seen.insert(shape);
      }
      // Four different shapes show that no position came up twice on the way round.
      EXPECT_EQ(seen.size(), 4u);
      EXPECT_EQ(BoxShape(world.program.piece.currentBox), PictureShape(kind));
      EXPECT_EQ(world.program.piece.pieceColumn, 6);
      EXPECT_EQ(world.program.piece.pieceRow, 5);
    }
  }
}

TEST(RotatePiece, TurningBackUndoesATurn) {
  for (int kind : kFourWayKinds) {
    PlayWorld world;
    world.Enter(kind, 6, 5);
    // A copy, because RotatePiece changes currentBox in place.
    const PieceBox entry = world.program.piece.currentBox;
    RotatePiece(world.program, Turn::CounterClockwise);
    RotatePiece(world.program, Turn::Clockwise);
    for (int c = 1; c <= 4; ++c) {
      for (int r = 1; r <= 4; ++r) {
        const BoxCell& now = world.program.piece.currentBox.At(c, r);
        // Orientation and join are compared for filled cells only; the shape check after the loop
        // settles which cells are filled.
        if (!now.occupied) continue;
        EXPECT_EQ(now.orientation, entry.At(c, r).orientation) << kind << " " << c << "," << r;
        EXPECT_EQ(now.connectionKind, entry.At(c, r).connectionKind);
      }
    }
    EXPECT_EQ(BoxShape(world.program.piece.currentBox), PictureShape(kind));
  }
}

struct TwoWayCase {
  int kind;
  std::vector<Shape> positions;  // after 0, 1, 2, 3, 4 turns
};

Shape Rows(std::vector<const char*> rows) {
  Shape shape;
  for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
    for (int c = 1; c <= 4; ++c) {
      if (Numbered(Numbered(rows, r), c) == 'X') shape.emplace_back(c, r);
    }
  }
  // Shapes are compared element by element, so order matters. The loops collect row by row, giving
  // (3,1), (2,2), (3,2), (2,3) for the upright Z; sorting puts the lower column first: (2,2),
  // (2,3), (3,1), (3,2).
  std::sort(shape.begin(), shape.end());
  return shape;
}

// Whichever key is pressed: the Z and the bar swap between two positions; the
// S goes up a row after its second turn and then swaps between two.
TEST(RotatePiece, SZAndBarFollowTheirOwnCycleWhicheverKeyIsPressed) {
  const Shape sEntry = PictureShape(3);
  const Shape sVertical = Rows({".X..", ".XX.", "..X."});
  const Shape sHigh = ShiftShape(sEntry, 0, -1);
  const Shape zEntry = PictureShape(4);
  const Shape zVertical = Rows({"..X.", ".XX.", ".X.."});
  const Shape barFlat = PictureShape(5);
  const Shape barUpright = Rows({".X..", ".X..", ".X..", ".X.."});
  const std::vector<TwoWayCase> cases = {
      {3, {sEntry, sVertical, sHigh, sVertical, sHigh}},
      {4, {zEntry, zVertical, zEntry, zVertical, zEntry}},
      {5, {barFlat, barUpright, barFlat, barUpright, barFlat}},
  };
  for (const TwoWayCase& c : cases) {
    for (bool clockwise : {false, true}) {
      SCOPED_TRACE(testing::Message() << "kind " << c.kind << (clockwise ? " cw" : " ccw"));
      PlayWorld world;
      world.Enter(c.kind, 6, 5);
      // Starts at 1 because positions[0] is the shape on entry, before a turn.
      for (size_t turn = 1; turn < c.positions.size(); ++turn) {
        RotatePiece(world.program, clockwise ? Turn::Clockwise : Turn::CounterClockwise);
        ASSERT_EQ(BoxShape(world.program.piece.currentBox), c.positions[turn]) << "turn " << turn;
        ASSERT_EQ(test::JoinMismatch(world.program.piece.currentBox), "") << "turn " << turn;
      }
    }
  }
}

TEST(RotatePiece, TheSquareNeverTurnsAndDrawsNothing) {
  PlayWorld world;
  world.Enter(kSquareKind, 6, 5);
  // 77 is an arbitrary marker: if the refused turn restarted the step timer, it would be
  // overwritten.
  world.program.game.stepWait = 77;
  const auto before = world.ScreenNow();
  for (Turn turn : {Turn::Clockwise, Turn::CounterClockwise}) RotatePiece(world.program, turn);
  EXPECT_EQ(world.ScreenNow(), before);
  EXPECT_EQ(BoxShape(world.program.piece.currentBox), PictureShape(kSquareKind));
  EXPECT_EQ(world.program.game.stepWait, 77);
}

// Every kind in every position over wells with random blocks: a turn happens
// exactly when the turned shape is free where the piece stands (the bar also
// needs both of its outer cells), with no shift to make room.
TEST(RotatePiece, AcceptsExactlyTheTurnsThatFitWithoutAnyKick) {
  for (int gameType : {0, 1}) {
    PlayWorld world(gameType);
    Program& program = world.program;
    // Fixed seeds, 7 and 8, give the same blocks on each run, so a failure can be repeated.
    world.FillRandomly(static_cast<unsigned>(7 + gameType), 4);
    // The two delays differ from each other and from the marker 77, so stepWait tells which one a
    // turn chose, or that it chose none.
    program.settings.lockDelay = 31;
    program.game.dropDelay = 25;
    const Well& well = program.well;
    // Box cells count from 1, hence the - 1: box cell (2, 3) of a piece at (5, 10) is well cell
    // (6, 12). Walls and floor are occupied cells too, so this also keeps shapes inside the well.
    auto free = [&](const Shape& shape, int column, int row) {
      for (auto [c, r] : shape) {
        if (well.Occupied(column + c - 1, row + r - 1)) return false;
      }
      return true;
    };
    for (int kind = 0; kind < kPieceKindCount; ++kind) {
      // The four boxes come from real turns in an empty well, so they carry proper joins and
      // orientations. The box is saved before turning, which makes the first one the entry
      // position.
      std::vector<PieceBox> boxes;
      {
        PlayWorld open;
        open.Enter(kind, 6, 5);
        for (int i = 0; i < 4; ++i) {
          boxes.push_back(open.program.piece.currentBox);
          RotatePiece(open.program, Turn::Clockwise);
        }
      }
      for (const PieceBox& box : boxes) {
        const Shape shape = BoxShape(box);
        // The box may start left of the first play column, since its own first columns can be
        // empty: an upright bar fills box column 2 and stands in the first play column when the
        // box starts at leftColumn - 1.
        for (int column = program.layout.leftColumn - 2; column <= program.layout.rightColumn;
             ++column) {
          for (int row = -1; row <= 20; ++row) {
            // A piece could not stand here to begin with, so there is no turn to judge.
            if (!free(shape, column, row)) continue;
            for (bool asked : {false, true}) {
              SCOPED_TRACE(testing::Message() << "kind " << kind << " at " << column << "," << row
                                              << (asked ? " cw" : " ccw"));
              PieceState& piece = program.piece;
              piece.pieceKind = static_cast<int16_t>(kind);
              // Box, position and marker are set again for both keys, because an accepted turn has
              // changed them.
              piece.currentBox = box;
              piece.pieceColumn = piece.previousColumn = static_cast<int16_t>(column);
              piece.pieceRow = piece.previousRow = static_cast<int16_t>(row);
              program.game.stepWait = 77;
              const auto before = world.ScreenNow();
              RotatePiece(program, asked ? Turn::Clockwise : Turn::CounterClockwise);
              const Shape turned = TurnShape(shape, ModelTurnsClockwise(kind, shape, asked));
              bool fits = kind != kSquareKind && free(turned, column, row);
              // These are box cells (4, 2) and (2, 4), the far ends of the flat and the upright
              // bar.
              if (kind == kBarKind) {
                fits = fits && !well.Occupied(column + 3, row + 1) &&
                       !well.Occupied(column + 1, row + 3);
              }
              const Shape now = BoxShape(piece.currentBox);
              ASSERT_EQ(piece.pieceColumn, column);
              ASSERT_EQ(piece.pieceRow, row);
              if (fits) {
                ASSERT_EQ(now, turned);
                ASSERT_NE(world.ScreenNow().visiblePage, before.visiblePage);
                // After a turn the wait depends on the new shape: the drop delay, 25, if it could
                // fall one more row, otherwise the lock delay, 31.
                ASSERT_EQ(program.game.stepWait, free(turned, column, row + 1) ? 25 : 31);
              } else {
                ASSERT_EQ(now, shape);
                ASSERT_EQ(world.ScreenNow(), before);
                ASSERT_EQ(program.game.stepWait, 77);
              }
            }
          }
        }
      }
    }
  }
}

TEST(RotatePiece, IsRefusedNextToAWallEvenWhenAShiftWouldFit) {
  PlayWorld world;
  // The bar upright in the first play column cannot lie down: its box
  // column 1 would be the wall.
  world.Enter(kBarKind, 5, 0);
  RotatePiece(world.program, Turn::Clockwise);
  ASSERT_EQ(BoxShape(world.program.piece.currentBox), Rows({".X..", ".X..", ".X..", ".X.."}));
  // With leftColumn 2 the box starts at column 1, so the bar stands in column 2. Lying down it
  // would cover columns 1 to 4 and hit the wall; one column further right it would fit, yet the
  // turn must be refused.
  world.program.piece.pieceColumn = static_cast<int16_t>(world.program.layout.leftColumn - 1);
  world.program.piece.pieceRow = 5;
  const auto before = world.ScreenNow();
  RotatePiece(world.program, Turn::Clockwise);
  EXPECT_EQ(world.ScreenNow(), before);
  EXPECT_EQ(BoxShape(world.program.piece.currentBox), Rows({".X..", ".X..", ".X..", ".X.."}));
}

}  // namespace
}  // namespace molvex
