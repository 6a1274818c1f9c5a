/*
 * Follows a piece from the sequence into the well. NewPiece reads the entry at sequenceIndex and
 * builds nextBox, PromoteNext makes that the falling piece, PieceResting and LockPiece work
 * against the well's cells, and DrawPiece and ErasePiece work on the active page. Shapes are
 * checked against PictureShape, and drawing by reading pixels back with GetImage. ResetWell is
 * tested here too, since its walls and floor are what pieces rest on and collide with.
 */
#include "play/piece.h"

#include <gtest/gtest.h>

#include "play/next_piece.h"
#include "play/piece_in_well.h"
#include "play/piece_kinds.h"
#include "play/piece_model.h"
#include "play/piece_sequence.h"
#include "play/play_world.h"
#include "render/cell_drawing.h"
#include "rows/well_walls.h"
#include "well.h"

namespace molvex {
namespace {

using test::BoxShape;
using test::PictureShape;
using test::PlayWorld;

TEST(PieceKinds, NewPieceBuildsEveryKindWithItsShapeColourAndJoins) {
  PlayWorld world;
  Program& program = world.program;
  for (int kind = 0; kind < kPieceKindCount; ++kind) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    // Leftovers of the previous piece must not survive into the new one.
    world.QueueKind(kind);
    NewPiece(program.piece, program.sequence);
    EXPECT_EQ(program.piece.nextKind, kind);
    // Seven colours serve all kinds, so they start over after the square: kind 6 has colour 7,
    // kind 7 has colour 1 and kind 12 has colour 6.
    EXPECT_EQ(program.piece.nextColour, kind % 7 + 1);
    EXPECT_EQ(BoxShape(program.piece.nextBox), PictureShape(kind));
    EXPECT_EQ(test::JoinMismatch(program.piece.nextBox), "");
  }
}

TEST(PieceKinds, OnlyKindTwelveLeavesTheTurningCellEmpty) {
  for (int kind = 0; kind < kPieceKindCount; ++kind) {
    // Box cell (2, 2) is the centre that turns leave in place.
    EXPECT_EQ(test::Contains(PictureShape(kind), 2, 2), kind != 12) << kind;
  }
}

TEST(PieceSequenceReading, PromoteNextTakesTheNextPieceAndTheSequenceWraps) {
  PlayWorld world;
  Program& program = world.program;
  program.sequence[kSequenceLength - 1] = 4;
  program.sequence[0] = 9;
  // With the index on the last entry, NewPiece must read the 4 there and then step to 0, not past
  // the end.
  program.sequence.sequenceIndex = kSequenceLength - 1;
  NewPiece(program.piece, program.sequence);
  EXPECT_EQ(program.sequence.sequenceIndex, 0);
  PromoteNext(program.piece);
  EXPECT_EQ(program.piece.pieceKind, 4);
  EXPECT_EQ(program.piece.pieceColour, 5);
  EXPECT_EQ(BoxShape(program.piece.currentBox), PictureShape(4));
  // Builds kind 9 from entry 0 while kind 4 is falling, which shows that the two boxes are
  // separate.
  NewPiece(program.piece, program.sequence);
  EXPECT_EQ(program.piece.nextKind, 9);
  EXPECT_EQ(program.sequence.sequenceIndex, 1);
  // The falling piece keeps its own box.
  EXPECT_EQ(program.piece.pieceKind, 4);
  EXPECT_EQ(BoxShape(program.piece.currentBox), PictureShape(4));
}

TEST(WellReset, WallsFloorAndObstaclesForBothWidths) {
  for (int gameType : {0, 1}) {
    PlayWorld world(gameType);
    Program& program = world.program;
    // Game type 0 has ten play columns, 2 to 11; game type 1 has fourteen, 0 to 13.
    const int left = gameType == 0 ? 2 : 0;
    const int right = gameType == 0 ? 11 : 13;
    ASSERT_EQ(program.layout.leftColumn, left);
    // Puts one block in the play area and one far outside it, at (28, 22); the reset must clear
    // both.
    world.Fill(left + 3, 7);
    program.well.At(28, 22).occupied = 1;
    ResetWell(program.well, program.layout);
    for (int column = Well::kFirstColumn; column <= Well::kLastColumn; ++column) {
      for (int row = Well::kFirstRow; row <= Well::kLastRow; ++row) {
        // The wall is one column thick on the left and two on the right: columns 1, 12 and 13 for
        // game type 0.
        const bool wall =
            (column == left - 1 || column == right + 1 || column == right + 2) && row <= 21;
        const bool floor = column >= left - 1 && column <= right + 1 && row >= 21;
        // Rows 8 and 13 are also occupied outside the well. For game type 0 that is columns -6 to
        // 0 and 12 to 19, the latter overlapping the right wall.
        const bool obstacle =
            (row == 8 || row == 13) && ((column >= left - 8 && column <= left - 2) ||
                                        (column >= right + 1 && column <= right + 8));
        EXPECT_EQ(program.well.Occupied(column, row), wall || floor || obstacle)
            << "game type " << gameType << " cell " << column << "," << row;
      }
    }
    for (int column = left; column <= right; ++column) {
      EXPECT_EQ(program.well.At(column, -1).colour, 4);
      EXPECT_EQ(program.well.At(column, 20).colour, 4);
    }
  }
}

TEST(PieceResting, OnTheFloorOnABlockAndInTheAir) {
  PlayWorld world;
  Program& program = world.program;
  // Kind 6 (the square) fills box rows 2..3 of columns 1..2.
  world.Enter(6, 5, 18);
  // A box starting in row 18 puts the square in rows 19 and 20, right above the floor in row 21.
  EXPECT_TRUE(PieceResting(program.piece, program.well)) << "lowest block in row 20";
  world.Enter(6, 5, 10);
  EXPECT_FALSE(PieceResting(program.piece, program.well));
  // The square now covers columns 5 and 6, rows 11 and 12, so a block at (6, 13) supports just one
  // of its two columns. That is enough to rest.
  world.Fill(6, 13);
  EXPECT_TRUE(PieceResting(program.piece, program.well)) << "a block under box cell (2, 3)";
}

TEST(LockPiece, WritesEveryBlockAlsoInTheHiddenRowsAndSoundsOnlyWithSoundOn) {
  for (int soundOn : {1, 0}) {
    PlayWorld world;
    Program& program = world.program;
    program.settings.soundOn = static_cast<int8_t>(soundOn);
    world.Enter(0, 4, -1);  // blocks at rows 0 and 1
    // The log may already hold tones, so only those added after this point are compared.
    const size_t tonesBefore = world.platform.ToneLog().size();
    // Kind 0 has colour 1 of its own; passing 7 shows that the locked cells take the colour given
    // here.
    LockPiece(program.piece, program.well, program.settings, program.platform, 7);
    for (auto [c, r] : PictureShape(0)) {
      // Box cell (1, 3) of the piece at (4, -1) becomes well cell (4, 1), and row 2 of the box
      // lands in hidden row 0.
      const Cell& cell = program.well.At(4 + c - 1, -1 + r - 1);
      EXPECT_TRUE(cell.occupied);
      EXPECT_EQ(cell.colour, 7);
      EXPECT_EQ(cell.connectionKind, program.piece.currentBox.At(c, r).connectionKind);
      EXPECT_EQ(cell.orientation, program.piece.currentBox.At(c, r).orientation);
    }
    std::vector<uint16_t> tones;
    for (size_t i = tonesBefore; i < world.platform.ToneLog().size(); ++i) {
      tones.push_back(world.platform.ToneLog()[i].hz);
    }
    if (soundOn == 1) {
      EXPECT_EQ(tones, (std::vector<uint16_t>{1800, 1000, 300, 600, 0}));
    } else {
      EXPECT_TRUE(tones.empty());
    }
  }
}

TEST(ErasePiece, PutsBackTheBackgroundButNeverALockedBlock) {
  PlayWorld world;
  Program& program = world.program;
  GraphicsDevice& gfx = world.gfx;
  const Image& tile = program.display.backgroundTiles.At(5, 10);
  world.Enter(6, 4, 9);  // the square covers (4..5, 10..11)
  // (6, 10) is box cell (3, 2), which the square leaves empty. Fill just marks the well cell, so
  // the block has to be drawn separately to have pixels worth keeping.
  world.Fill(6, 10);
  DrawCellImage(program.display, 6, 10, 3, 0, 0, true);  // a locked block inside the 4x4 area
  DrawPiece(program.display, program.piece, program.layout, program.piece.pieceColour);
  Image drawnBlock;
  // GetImage takes both corners as part of the image, so + 17 and + 11 cover a cell of 18 by 12
  // pixels.
  gfx.GetImage(CellX(6), CellY(10), CellX(6) + 17, CellY(10) + 11, drawnBlock);
  Image pieceCell;
  gfx.GetImage(CellX(5), CellY(10), CellX(5) + 17, CellY(10) + 11, pieceCell);
  // Without this the check after erasing would also pass if the piece had not been drawn at all.
  ASSERT_NE(pieceCell.pixels, tile.pixels) << "the piece was drawn";
  ErasePiece(program.display, program.piece, program.well, program.layout);
  Image after;
  gfx.GetImage(CellX(5), CellY(10), CellX(5) + 17, CellY(10) + 11, after);
  EXPECT_EQ(after.pixels, tile.pixels);
  gfx.GetImage(CellX(6), CellY(10), CellX(6) + 17, CellY(10) + 11, after);
  EXPECT_EQ(after.pixels, drawnBlock.pixels);
}

TEST(DrawPiece, SkipsTheHiddenRows) {
  PlayWorld world;
  Program& program = world.program;
  world.Enter(0, 6, -1);  // box row 2 in row 0, box row 3 (one block) in row 1
  // The page version changes with drawing, so a different value afterwards shows that something
  // was painted.
  const uint64_t before = world.gfx.PageVersion(world.gfx.ActivePage());
  DrawPiece(program.display, program.piece, program.layout, program.piece.pieceColour);
  EXPECT_NE(world.gfx.PageVersion(world.gfx.ActivePage()), before);
  Image drawn;
  world.gfx.GetImage(CellX(6), CellY(1), CellX(6) + 17, CellY(1) + 11, drawn);
  // Box cell (1, 3) lies at well cell (6, 1), the first visible row. Kind 0 has colour 1, hence
  // blockImages[1] below.
  const BoxCell& cell = program.piece.currentBox.At(1, 3);
  EXPECT_EQ(drawn.pixels,
            program.display.images.blockImages[1][cell.connectionKind][cell.orientation].pixels);
  // Row 0 is the well's top frame, which the piece must not paint over.
  Image frame;
  // Box cell (2, 2) of kind 0 is filled and falls on (7, 0), so this is a place where a block
  // would show if hidden rows were drawn.
  world.gfx.GetImage(CellX(7), CellY(0), CellX(7) + 17, CellY(0) + 11, frame);
  for (uint8_t pixel : frame.pixels) EXPECT_EQ(pixel, 0);
}

}  // namespace
}  // namespace molvex
