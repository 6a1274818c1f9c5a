/*
 * Checks the piece actions against a small model that knows only which well cells are occupied and
 * which box cells a shape fills. The large parameterised test puts each box of each kind at every
 * free place, runs one action at a time and compares position, wait, end state and page flip with
 * the model's answer. Smaller tests cover the fall countdown, the quick drop bonus, the discarding
 * of typed keys and the preview toggle.
 */
#include "play/piece_actions.h"

#include <gtest/gtest.h>

#include <vector>

#include "play/next_piece.h"
#include "play/piece.h"
#include "play/piece_in_well.h"
#include "play/piece_kinds.h"
#include "play/piece_model.h"
#include "play/play_world.h"
#include "render/cell_drawing.h"
#include "render/page_flip.h"
#include "support/param_names.h"

namespace molvex {
namespace {

using test::BoxShape;
using test::PlayWorld;
using test::Shape;

// Differs from both delays the modelled test sets (31 and 25), so a wait that still reads 77 was
// not written by the action.
constexpr int16_t kUntouched = 77;

// What the model says about a piece with this shape at this position.
bool ModelFree(const Well& well, const Shape& shape, int column, int row) {
  // Box cells count from 1, so box cell (1, 1) lies at (column, row) itself; with the piece at (6,
  // 5), box cell (2, 3) is well cell (7, 7).
  for (auto [c, r] : shape) {
    if (well.Occupied(column + c - 1, row + r - 1)) return false;
  }
  return true;
}

bool ModelResting(const Well& well, const Shape& shape, int column, int row) {
  return !ModelFree(well, shape, column, row + 1);
}

// Takes the smallest distance from any block to the first occupied cell below it, less one: if the
// nearest obstacle is 3 rows down, the piece drops 2. A resting piece gives 0.
int ModelDropDistance(const Well& well, const Shape& shape, int column, int row) {
  int best = 1000;
  for (auto [c, r] : shape) {
    // Ends only because the well reports an occupied cell somewhere below every block, at the
    // latest the floor.
    int d = 1;
    while (!well.Occupied(column + c - 1, row + r - 1 + d)) ++d;
    best = std::min(best, d);
  }
  return best - 1;
}

// Every box each kind can show, reached by turning it in an empty well.
std::vector<PieceBox> BoxesOfKind(int kind) {
  PlayWorld world;
  world.Enter(kind, 6, 5);
  std::vector<PieceBox> boxes;
  // The box is saved before each turn, so the first entry is the entering position and the result
  // of the fourth turn is not used. Boxes that look alike are not merged.
  for (int i = 0; i < 4; ++i) {
    boxes.push_back(world.program.piece.currentBox);
    RotatePiece(world.program, Turn::Clockwise);
  }
  return boxes;
}

// Puts a piece with the given box at (column, row) in the fixture's well.
void Place(PlayWorld& world, int kind, const PieceBox& box, int column, int row) {
  // Sets the state directly and draws nothing. The previous position is set equal to the current
  // one, and the wait and end mark are reset, so that one case does not leak into the next. The
  // countdown and points are left to the caller.
  PieceState& piece = world.program.piece;
  piece.pieceKind = static_cast<int16_t>(kind);
  piece.pieceColour = KindColour(kind);
  piece.currentBox = box;
  piece.pieceColumn = piece.previousColumn = static_cast<int16_t>(column);
  piece.pieceRow = piece.previousRow = static_cast<int16_t>(row);
  world.program.game.stepWait = kUntouched;
  world.program.game.pieceEnd = 0;
}

// Moves and drops of every kind in every position over wells with random
// blocks, against the model: a move happens exactly when the shifted piece is
// free, a refused one draws nothing, and the wait afterwards follows whether
// the piece rests.
class ModelledActions : public ::testing::TestWithParam<int> {};

TEST_P(ModelledActions, MovesAndDropsMatchTheModel) {
  const int gameType = GetParam();
  for (uint32_t seed = 1; seed <= 2; ++seed) {
    PlayWorld world(gameType);
    Program& program = world.program;
    world.FillRandomly(seed, 4);
    const Well& well = program.well;
    program.settings.lockDelay = 31;
    program.game.dropDelay = 25;
    for (int kind = 0; kind < kPieceKindCount; ++kind) {
      for (const PieceBox& box : BoxesOfKind(kind)) {
        const Shape shape = BoxShape(box);
        // Starting two columns left of the well lets empty box columns hang over the wall. Rows
        // from -1 to 20 likewise cover boxes partly above the well and boxes with only their first
        // row still inside; places where a block collides are skipped below.
        for (int column = program.layout.leftColumn - 2; column <= program.layout.rightColumn;
             ++column) {
          for (int row = -1; row <= 20; ++row) {
            if (!ModelFree(well, shape, column, row)) continue;
            SCOPED_TRACE(testing::Message()
                         << "seed " << seed << " kind " << kind << " at " << column << "," << row);
            for (int shift : {-1, 1}) {
              Place(world, kind, box, column, row);
              const auto before = world.ScreenNow();
              shift < 0 ? MoveLeft(program) : MoveRight(program);
              const bool moves = ModelFree(well, shape, column + shift, row);
              ASSERT_EQ(program.piece.pieceColumn, moves ? column + shift : column);
              ASSERT_EQ(program.piece.pieceRow, row);
              if (!moves) {
                ASSERT_EQ(world.ScreenNow(), before);
                ASSERT_EQ(program.game.stepWait, kUntouched);
              } else {
                ASSERT_NE(world.ScreenNow().visiblePage, before.visiblePage);
                // A successful move always sets the wait: the lock delay of 31 if the piece now
                // rests, otherwise the drop delay of 25.
                ASSERT_EQ(program.game.stepWait,
                          ModelResting(well, shape, column + shift, row) ? 31 : 25);
              }
            }
            Place(world, kind, box, column, row);
            program.game.dropCountdown = 3;
            FallStep(program);
            const bool resting = ModelResting(well, shape, column, row);
            ASSERT_EQ(program.game.pieceEnd, resting ? 1 : 0);
            ASSERT_EQ(program.piece.pieceRow, resting ? row : row + 1);
            ASSERT_EQ(program.game.dropCountdown, 2);
            const bool restsAfter = ModelResting(well, shape, column, program.piece.pieceRow);
            // Unlike a sideways move, a step that ends in free air leaves the wait alone. A step
            // onto a support, or one refused because the piece already rests, sets the lock delay.
            ASSERT_EQ(program.game.stepWait, restsAfter ? 31 : kUntouched);

            Place(world, kind, box, column, row);
            program.game.piecePoints = 5;
            program.game.dropCountdown = 20;
            const auto beforeDrop = world.ScreenNow();
            QuickDropPiece(program);
            ASSERT_EQ(program.piece.pieceRow, row + ModelDropDistance(well, shape, column, row));
            ASSERT_EQ(program.game.pieceEnd, 1);
            ASSERT_NE(world.ScreenNow().visiblePage, beforeDrop.visiblePage)
                << "a drop always flips, even of a resting piece";
          }
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothWells, ModelledActions, ::testing::Values(0, 1),
                         test::GameTypeCaseName);

TEST(FallStep, CountdownStopsAtZeroAndTheTimerRestarts) {
  PlayWorld world;
  Program& program = world.program;
  world.Enter(1, 6, 3);
  program.game.dropCountdown = 0;
  // Moves the virtual clock on by 23 hundredths, so a timer base left from before the delay would
  // not match.
  world.platform.DelayMs(230);
  FallStep(program);
  EXPECT_EQ(program.game.dropCountdown, 0);
  EXPECT_EQ(program.game.timerBase, world.platform.ClockHundredths());
}

struct DropBonusCase {
  int fallSteps;
  int bonus;
};

class QuickDropBonus : public ::testing::TestWithParam<DropBonusCase> {};

// The bonus shrinks with the fall steps taken before the drop, Slow Drop
// presses included.
TEST_P(QuickDropBonus, DependsOnTheFallStepsBefore) {
  const DropBonusCase param = GetParam();
  PlayWorld world;
  Program& program = world.program;
  // Each fall step takes one off this 20. After 9 steps 11 are left and the bonus is 10; after 10
  // steps 10 are left and it is 5; at 0 there is none.
  program.game.dropCountdown = 20;
  program.game.piecePoints = 5;
  world.Enter(1, 6, -1);
  // Steps of a piece that already rests count as well.
  for (int i = 0; i < param.fallSteps; ++i) FallStep(program);
  QuickDropPiece(program);
  EXPECT_EQ(program.game.piecePoints, 5 + param.bonus);
}

// The cases sit on both sides of each change of bonus. Kind 1 reaches the floor at row 18, 19
// steps from row -1, so the last two cases include steps of a resting piece.
INSTANTIATE_TEST_SUITE_P(Steps, QuickDropBonus,
                         ::testing::Values(DropBonusCase{0, 10}, DropBonusCase{9, 10},
                                           DropBonusCase{10, 5}, DropBonusCase{19, 5},
                                           DropBonusCase{20, 0}, DropBonusCase{35, 0}),
                         [](const ::testing::TestParamInfo<DropBonusCase>& info) {
                           return "After" + std::to_string(info.param.fallSteps) + "Steps";
                         });

TEST(QuickDrop, DiscardsUpToFiftyOneKeyBytesTypedDuringTheDrop) {
  for (int typed : {0, 3, 51, 60}) {
    PlayWorld world;
    Program& program = world.program;
    world.Enter(3, 6, -1);
    // Half a millisecond apart, so that every poll of the discard finds one.
    for (uint64_t i = 0; i < static_cast<uint64_t>(typed); ++i) {
      world.platform.QueueKey({world.platform.NowMicros() + 500u * i, {'a'}});
    }
    QuickDropPiece(program);
    int left = 0;
    while (world.platform.KeyAvailable()) {
      world.platform.ReadKeyCode();
      ++left;
    }
    // With 60 typed, 51 are discarded and 9 must still be readable.
    EXPECT_EQ(typed - left, std::min(typed, 51)) << typed << " typed";
  }
}

TEST(ToggleNextPreview, ShowsAndHidesThePreviewOnBothPagesAndKeepsThePiece) {
  PlayWorld world;
  Program& program = world.program;
  GraphicsDevice& gfx = world.gfx;
  world.QueueKind(2);
  NewPiece(program.piece, program.sequence);
  world.Enter(0, 6, 5);
  world.QueueKind(2);
  NewPiece(program.piece, program.sequence);
  DrawPiece(program.display, program.piece, program.layout, program.piece.pieceColour);
  FlipPage(program.display);
  // The piece is drawn a second time after the flip so that both pages hold it and can be checked
  // separately.
  DrawPiece(program.display, program.piece, program.layout, program.piece.pieceColour);
  const int boxX = CellX(program.layout.rightColumn + 4);
  const int boxY = CellY(9);
  auto previewPixels = [&](int page) {
    int lit = 0;
    for (int y = boxY; y < boxY + 48; ++y) {
      for (int x = boxX; x < boxX + 108; ++x) lit += gfx.PixelAt(page, x, y) != 0;
    }
    return lit;
  };
  // Samples a pixel inside well cell (7, 6), which is box cell (2, 2) of the piece at (6, 5) and
  // is occupied for kind 0.
  auto pieceCell = [&](int page) { return gfx.PixelAt(page, CellX(7) + 8, CellY(6) + 5); };
  const uint8_t pieceColourPixel = pieceCell(0);
  // A zero here would mean no block was sampled, and the later equality checks could pass without
  // a piece on the page.
  ASSERT_NE(pieceColourPixel, 0);
  ToggleNextPreview(program);
  EXPECT_TRUE(program.game.previewShown);
  EXPECT_GT(previewPixels(0), 0);
  EXPECT_GT(previewPixels(1), 0);
  EXPECT_EQ(pieceCell(0), pieceColourPixel);
  EXPECT_EQ(pieceCell(1), pieceColourPixel);
  ToggleNextPreview(program);
  EXPECT_FALSE(program.game.previewShown);
  EXPECT_EQ(previewPixels(0), 0);
  EXPECT_EQ(previewPixels(1), 0);
  EXPECT_EQ(pieceCell(0), pieceColourPixel);
  EXPECT_EQ(pieceCell(1), pieceColourPixel);
}

}  // namespace
}  // namespace molvex
