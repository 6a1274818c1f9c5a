#include "play/key_dispatch.h"

#include <array>

#include "play/piece.h"
#include "play/piece_actions.h"
#include "play/piece_in_well.h"
#include "program.h"

namespace molvex {

namespace {

enum class PlayAction {
  MoveLeft,
  MoveRight,
  RotateCounterClockwise,
  RotateClockwise,
  QuickDrop,
  SlowDrop,
  ToggleNext,
  Quit,
};

// A row matches either one of the player's bindings (slot 0..6 in screen
// order) or a fixed key byte (binding -1).
struct DispatchRow {
  int binding;
  uint8_t key;
  PlayAction action;
};

// The digits work whatever is bound, from the digit row or the keypad with
// Num Lock on; Esc always ends the game.
constexpr std::array<DispatchRow, 15> kDispatchRows{{
    {0, 0, PlayAction::MoveLeft},
    {1, 0, PlayAction::MoveRight},
    {2, 0, PlayAction::RotateCounterClockwise},
    {3, 0, PlayAction::RotateClockwise},
    {4, 0, PlayAction::QuickDrop},
    {5, 0, PlayAction::SlowDrop},
    {6, 0, PlayAction::ToggleNext},
    {-1, '4', PlayAction::MoveLeft},
    {-1, '6', PlayAction::MoveRight},
    {-1, '5', PlayAction::RotateCounterClockwise},
    {-1, '8', PlayAction::RotateClockwise},
    {-1, '0', PlayAction::QuickDrop},
    {-1, '2', PlayAction::SlowDrop},
    {-1, '1', PlayAction::ToggleNext},
    {-1, kKeyEsc, PlayAction::Quit},
}};

bool RowMatches(const KeyBindings& keyBindings, const DispatchRow& row, uint8_t key) {
  if (row.binding < 0) return key == row.key;
  const uint8_t bound = keyBindings.Slot(row.binding);
  return key == bound || key == AsciiUpper(bound);
}

void Perform(Program& program, PlayAction action) {
  switch (action) {
    case PlayAction::MoveLeft:
      MoveLeft(program);
      break;
    case PlayAction::MoveRight:
      MoveRight(program);
      break;
    case PlayAction::RotateCounterClockwise:
      RotatePiece(program, Turn::CounterClockwise);
      break;
    case PlayAction::RotateClockwise:
      RotatePiece(program, Turn::Clockwise);
      break;
    case PlayAction::QuickDrop:
      QuickDropPiece(program);
      break;
    case PlayAction::SlowDrop:
      FallStep(program);
      break;
    case PlayAction::ToggleNext:
      ToggleNextPreview(program);
      break;
    case PlayAction::Quit:
      program.game.pieceEnd = kQuitPieceEnd;
      program.game.gameOver = true;
      break;
  }
}

}  // namespace

void DispatchPlayKey(Program& program, uint8_t key) {
  for (const DispatchRow& row : kDispatchRows) {
    if (!RowMatches(program.keyBindings, row, key)) continue;
    // Slow Drop never locks a piece: on a resting piece the key is not used
    // up and the rows below it get their turn.
    if (row.action == PlayAction::SlowDrop && PieceResting(program.piece, program.well)) continue;
    Perform(program, row.action);
    return;
  }
}

}  // namespace molvex
