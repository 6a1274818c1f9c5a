#include "play/piece_actions.h"

#include "play/game_progress.h"
#include "play/next_preview.h"
#include "play/piece.h"
#include "play/piece_in_well.h"
#include "program.h"
#include "render/cell_drawing.h"
#include "render/page_flip.h"
#include "render/play_screen.h"
#include "rows/scoring.h"

namespace molvex {

namespace {

// True when every block of the piece would find a free cell after a shift.
bool FitsShifted(const PieceState& piece, const Well& well, int columnShift, int rowShift) {
  for (int c = 1; c <= 4; ++c) {
    for (int r = 1; r <= 4; ++r) {
      if (piece.currentBox.At(c, r).occupied &&
          well.Occupied(piece.pieceColumn + c - 1 + columnShift,
                        piece.pieceRow + r - 1 + rowShift)) {
        return false;
      }
    }
  }
  return true;
}

void MoveSideways(Program& program, int shift) {
  if (!FitsShifted(program.piece, program.well, shift, 0)) return;
  BeginPieceChange(program);
  program.piece.pieceColumn = static_cast<int16_t>(program.piece.pieceColumn + shift);
  FinishPieceChange(program.display, program.piece, program.layout);
  ApplyRestingRule(program);
}

// How many rows the piece can fall before a block would meet something.
int DropDistance(const PieceState& piece, const Well& well) {
  int distance = 0;
  // The floor stops every piece long before the bound.
  while (distance < Well::kRows && FitsShifted(piece, well, 0, distance + 1)) ++distance;
  return distance;
}

// Keys typed while the piece went down must not act on the next one.
void DiscardDropKeys(Platform& platform) {
  if (platform.KeyAvailable()) platform.ReadKeyCode();
  for (int i = 0; i < 50; ++i) {
    if (platform.KeyAvailable()) platform.ReadKeyCode();
  }
}

// Redraws the piece where it is on the page that is shown next.
void RedrawPieceInPlace(Program& program) {
  BeginPieceChange(program);
  FinishPieceChange(program.display, program.piece, program.layout);
}

}  // namespace

void BeginPieceChange(Program& program) {
  ErasePiece(program.display, program.piece, program.well, program.layout);
  program.piece.previousColumn = program.piece.pieceColumn;
  program.piece.previousRow = program.piece.pieceRow;
}

void FinishPieceChange(Display& display, const PieceState& piece, const GameLayout& layout) {
  DrawPiece(display, piece, layout, piece.pieceColour);
  FlipPage(display);
}

void ApplyRestingRule(Program& program) {
  GameState& game = program.game;
  game.stepWait =
      PieceResting(program.piece, program.well) ? program.settings.lockDelay : game.dropDelay;
}

void MoveLeft(Program& program) { MoveSideways(program, -1); }

void MoveRight(Program& program) { MoveSideways(program, 1); }

void FallStep(Program& program) {
  GameState& game = program.game;
  if (PieceResting(program.piece, program.well)) {
    ++game.pieceEnd;
  } else {
    BeginPieceChange(program);
    ++program.piece.pieceRow;
    FinishPieceChange(program.display, program.piece, program.layout);
  }
  RestartFallTimer(program.game, program.platform);
  CountFallStep(program.game);
  if (PieceResting(program.piece, program.well)) game.stepWait = program.settings.lockDelay;
}

void QuickDropPiece(Program& program) {
  const int distance = DropDistance(program.piece, program.well);
  // Also when the piece already rests: it is redrawn and flipped once.
  BeginPieceChange(program);
  program.piece.pieceRow = static_cast<int16_t>(program.piece.pieceRow + distance);
  FinishPieceChange(program.display, program.piece, program.layout);
  program.game.pieceEnd = 1;
  AddQuickDropBonus(program.game);
  DiscardDropKeys(program.platform);
}

void ToggleNextPreview(Program& program) {
  GameState& game = program.game;
  // The preview changes on both pages; the piece is redrawn in between so
  // that the page shown next holds it where it is.
  if (game.previewShown) {
    game.previewShown = false;
    ClearPreview(program.display, program.layout);
    RedrawPieceInPlace(program);
    ClearPreview(program.display, program.layout);
  } else {
    game.previewShown = true;
    DrawNextPiece(program.display, program.piece, program.layout);
    RedrawPieceInPlace(program);
    DrawNextPiece(program.display, program.piece, program.layout);
  }
}

}  // namespace molvex
