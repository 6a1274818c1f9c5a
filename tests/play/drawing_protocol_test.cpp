/*
 * Runs one piece through a fixed list of actions and after each one compares both graphics pages,
 * pixel by pixel, with a picture drawn from the program's state on a separate device. The
 * reference is painted afresh, without the game's own erasing, so leftovers or holes on the real
 * pages show up as differences. The state from before each action is carried along, because the
 * hidden page is expected to lag one change behind.
 */
#include <gtest/gtest.h>

#include <vector>

#include "play/piece.h"
#include "play/piece_actions.h"
#include "play/piece_in_well.h"
#include "play/play_world.h"
#include "render/cell_drawing.h"
#include "render/page_flip.h"

namespace molvex {
namespace {

using test::PlayWorld;

struct Seen {
  PieceBox box;
  int column;
  int row;
};

// The well as it should look with the piece at one place: the saved
// background, the locked blocks and the piece's blocks in the visible rows.
std::vector<uint8_t> ExpectedWell(Program& program, const Seen& piece) {
  GraphicsDevice reference;
  reference.SetGraphMode();
  const GameLayout& layout = program.layout;
  for (int column = layout.leftColumn; column <= layout.rightColumn; ++column) {
    for (int row = 1; row <= 20; ++row) {
      const Cell& cell = program.well.At(column, row);
      // A locked block takes the image for connection kind 0 and orientation 0, the one without
      // joins, whatever piece it came from.
      const Image& image = cell.occupied ? program.display.images.blockImages[cell.colour][0][0]
                                         : program.display.backgroundTiles.At(column, row);
      reference.PutImage(CellX(column), CellY(row), image, CopyPut);
    }
  }
  for (int c = 1; c <= 4; ++c) {
    for (int r = 1; r <= 4; ++r) {
      const BoxCell& cell = piece.box.At(c, r);
      // A piece enters partly above the well: at row -1, box row 2 falls on row 0 and is skipped,
      // while box row 3 lands on visible row 1.
      if (!cell.occupied || piece.row + r - 1 < 1) continue;
      reference.PutImage(CellX(piece.column + c - 1), CellY(piece.row + r - 1),
                         program.display.images.blockImages[program.piece.pieceColour]
                                                           [cell.connectionKind][cell.orientation],
                         CopyPut);
    }
  }
  const int width = (layout.rightColumn - layout.leftColumn + 1) * 18;
  return test::PagePixels(reference, reference.ActivePage(), CellX(layout.leftColumn), CellY(1),
                          width, 240);
}

std::vector<uint8_t> WellOnPage(PlayWorld& world, int page) {
  const GameLayout& layout = world.program.layout;
  const int width = (layout.rightColumn - layout.leftColumn + 1) * 18;
  return test::PagePixels(world.gfx, page, CellX(layout.leftColumn), CellY(1), width, 240);
}

// After every change the shown page has the piece where it is and the
// drawing page where it was before the change; locked blocks next to it are
// never rubbed out.
TEST(DrawingProtocol, TheShownPageHasThePieceNowTheOtherPageHasItBefore) {
  PlayWorld world;
  Program& program = world.program;
  for (int column = 2; column <= 11; ++column) {
    if (column != 5) world.Fill(column, 20, 2);
  }
  world.Fill(4, 19, 2);
  // Each pass draws the locked blocks on the current drawing page and then flips, so two passes
  // put them on both pages.
  for (int page = 0; page < 2; ++page) {
    for (int column = 2; column <= 11; ++column) {
      for (int row = 19; row <= 20; ++row) {
        if (program.well.Occupied(column, row))
          DrawCellImage(program.display, column, row, 2, 0, 0, true);
      }
    }
    FlipPage(program.display);
  }
  world.Enter(0, 6, -1);
  // The piece has to be on the shown page before the first action, since that page then becomes
  // the hidden one and is compared with the first saved state.
  DrawPiece(program.display, program.piece, program.layout, program.piece.pieceColour);
  FlipPage(program.display);
  auto now = [&] {
    return Seen{program.piece.currentBox, program.piece.pieceColumn, program.piece.pieceRow};
  };
  Seen before = now();
  const std::vector<void (*)(Program&)> actions = {
      FallStep,  FallStep, MoveLeft,  [](Program& p) { RotatePiece(p, Turn::Clockwise); },
      FallStep,  MoveLeft, MoveRight, [](Program& p) { RotatePiece(p, Turn::CounterClockwise); },
      MoveRight, FallStep, FallStep,  QuickDropPiece,
  };
  for (size_t i = 0; i < actions.size(); ++i) {
    SCOPED_TRACE("action " + std::to_string(i));
    const int shown = program.display.render.visiblePage;
    actions[i](program);
    // A refused action would not flip, and the page comparisons below would lose their meaning, so
    // the test stops here.
    ASSERT_NE(program.display.render.visiblePage, shown) << "every action here is carried out";
    EXPECT_EQ(WellOnPage(world, program.display.render.visiblePage), ExpectedWell(program, now()));
    EXPECT_EQ(WellOnPage(world, 1 - program.display.render.visiblePage),
              ExpectedWell(program, before));
    before = now();
  }
}

}  // namespace
}  // namespace molvex
