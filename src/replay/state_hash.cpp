/*
 * Feeds the visible cells row by row, then the score, lines and level, through one running hash;
 * the order shapes the result, so changing it breaks the match with recorded values.
 */
#include "replay/state_hash.h"

#include "program.h"

namespace molvex {

namespace {

// FNV-1a: small, and any changed byte changes the result.
class Fnv1a {
 public:
  void Byte(uint8_t byte) {
    value ^= byte;
    value *= 16777619u;
  }
  void Number(uint32_t number) {
    // Lowest byte first, whatever the machine's byte order.
    for (int i = 0; i < 4; ++i) Byte(static_cast<uint8_t>(number >> (8 * i)));
  }
  uint32_t value = 2166136261u;
};

}  // namespace

uint32_t HashGameState(const Program& program) {
  Fnv1a hash;
  const GameLayout& layout = program.layout;
  for (int row = kTopVisibleRow; row <= kBottomRow; ++row) {
    for (int column = layout.leftColumn; column <= layout.rightColumn; ++column) {
      const Cell& cell = program.well.At(column, row);
      // An empty cell counts as 0 whatever colour it still holds; the + 1 keeps an occupied colour
      // 0 apart.
      hash.Byte(cell.occupied != 0 ? static_cast<uint8_t>(cell.colour + 1) : 0);
    }
  }
  const GameState& game = program.game;
  hash.Number(static_cast<uint32_t>(game.score));
  hash.Number(static_cast<uint32_t>(game.lines));
  hash.Number(static_cast<uint32_t>(game.level));
  return hash.value;
}

}  // namespace molvex
