#include "play/key_dispatch.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "play/next_piece.h"
#include "play/piece.h"
#include "play/piece_model.h"
#include "play/play_world.h"

namespace molvex {
namespace {

using test::BoxShape;
using test::PlayWorld;

enum class Seen {
  Nothing,
  Left,
  Right,
  CounterClockwise,
  Clockwise,
  QuickDrop,
  SlowDrop,
  Toggle,
  Quit
};

const char* Name(Seen seen) {
  static const char* const kNames[] = {"nothing",   "left",     "right",  "ccw", "cw",
                                       "quickdrop", "slowdrop", "toggle", "quit"};
  return kNames[static_cast<int>(seen)];
}

// A T piece high in an empty well, or resting on the floor, gets one key;
// what changed tells which action ran.
Seen Dispatch(const KeyBindings& bindings, uint8_t key, bool resting) {
  PlayWorld world;
  Program& program = world.program;
  program.keyBindings = bindings;
  world.QueueKind(1);
  NewPiece(program.piece, program.sequence);
  world.Enter(1, 6, resting ? 18 : 5);
  world.QueueKind(2);
  NewPiece(program.piece, program.sequence);
  const auto shape = BoxShape(program.piece.currentBox);
  const auto before = world.ScreenNow();
  DispatchPlayKey(program, key);
  const PieceState& piece = program.piece;
  const GameState& game = program.game;
  if (game.pieceEnd == 12 && game.gameOver) return Seen::Quit;
  if (game.pieceEnd == 1) return Seen::QuickDrop;
  if (game.previewShown) return Seen::Toggle;
  if (piece.pieceColumn == 5) return Seen::Left;
  if (piece.pieceColumn == 7) return Seen::Right;
  if (piece.pieceRow == (resting ? 19 : 6)) return Seen::SlowDrop;
  if (BoxShape(piece.currentBox) == test::TurnShape(shape, false)) return Seen::CounterClockwise;
  if (BoxShape(piece.currentBox) == test::TurnShape(shape, true)) return Seen::Clockwise;
  EXPECT_EQ(world.ScreenNow(), before) << "key " << int{key} << " drew something";
  EXPECT_EQ(game.pieceEnd, 0);
  return Seen::Nothing;
}

// With the default bindings: letters as typed or upper-cased, the fixed
// digits and Esc; every other byte does nothing. The second byte of the Left
// arrow (75, "K") thus turns the piece counter-clockwise.
TEST(KeyDispatch, EveryByteWithTheDefaultBindings) {
  const std::map<uint8_t, Seen> expected = {
      {'j', Seen::Left},
      {'J', Seen::Left},
      {'l', Seen::Right},
      {'L', Seen::Right},
      {'k', Seen::CounterClockwise},
      {'K', Seen::CounterClockwise},
      {'x', Seen::Clockwise},
      {'X', Seen::Clockwise},
      {' ', Seen::QuickDrop},
      {',', Seen::SlowDrop},
      {'n', Seen::Toggle},
      {'N', Seen::Toggle},
      {'4', Seen::Left},
      {'6', Seen::Right},
      {'5', Seen::CounterClockwise},
      {'8', Seen::Clockwise},
      {'0', Seen::QuickDrop},
      {'2', Seen::SlowDrop},
      {'1', Seen::Toggle},
      {27, Seen::Quit},
  };
  const KeyBindings defaults;
  for (int key = 0; key <= 255; ++key) {
    const auto it = expected.find(static_cast<uint8_t>(key));
    const Seen want = it == expected.end() ? Seen::Nothing : it->second;
    EXPECT_STREQ(Name(Dispatch(defaults, static_cast<uint8_t>(key), false)), Name(want))
        << "key " << key;
  }
}

// On a resting piece Slow Drop is not used up: the rows after it are tried,
// and with nothing else matching, nothing happens.
TEST(KeyDispatch, SlowDropOnARestingPieceGoesOnDownTheTable) {
  const KeyBindings defaults;
  EXPECT_STREQ(Name(Dispatch(defaults, ',', true)), "nothing");
  EXPECT_STREQ(Name(Dispatch(defaults, '2', true)), "nothing");
  KeyBindings shared;
  shared.slowDrop = 'n';
  EXPECT_STREQ(Name(Dispatch(shared, 'n', false)), "slowdrop");
  EXPECT_STREQ(Name(Dispatch(shared, 'n', true)), "toggle");
  KeyBindings onDigit;
  onDigit.slowDrop = '1';
  EXPECT_STREQ(Name(Dispatch(onDigit, '1', true)), "toggle") << "falls through to the digit 1";
}

struct OrderCase {
  const char* name;
  KeyBindings bindings;
  uint8_t key;
  const char* expected;
};

KeyBindings With(uint8_t KeyBindings::*field, uint8_t value) {
  KeyBindings bindings;
  bindings.*field = value;
  return bindings;
}

// The first row that matches acts: bindings before the digits, and an upper
// case binding does not match its lower case letter.
TEST(KeyDispatch, FirstMatchingRowWins) {
  const OrderCase cases[] = {
      {"binding over digit", With(&KeyBindings::moveLeft, '6'), '6', "left"},
      {"digit still works", With(&KeyBindings::moveLeft, '6'), '4', "left"},
      {"left before right", With(&KeyBindings::moveRight, 'j'), 'j', "left"},
      {"toggle over quick drop digit", With(&KeyBindings::toggleNext, '0'), '0', "toggle"},
      {"upper case binding", With(&KeyBindings::rotateClockwise, 'Q'), 'Q', "cw"},
      {"upper case binding ignores lower", With(&KeyBindings::rotateClockwise, 'Q'), 'q',
       "nothing"},
      {"old letter unbound", With(&KeyBindings::rotateClockwise, 'Q'), 'x', "nothing"},
  };
  for (const OrderCase& c : cases) {
    EXPECT_STREQ(Name(Dispatch(c.bindings, c.key, false)), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace molvex
