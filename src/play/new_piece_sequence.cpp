#include "play/new_piece_sequence.h"

#include "platform/platform.h"
#include "platform/random.h"
#include "play/piece_kinds.h"
#include "play/piece_sequence.h"
#include "settings/game_layout.h"

namespace molvex {

void NewPieceSequence(PieceSequence& sequence, const GameLayout& layout, Random& random,
                      Platform& platform) {
  random.Seed(platform.TimeOfDayMs());
  DrawPieceSequence(sequence, layout, random);
}

void DrawPieceSequence(PieceSequence& sequence, const GameLayout& layout, Random& random) {
  sequence.pieceKindCount = layout.extendedGame ? kPieceKindCount : kStandardKindCount;
  sequence.sequenceIndex = 0;
  sequence.seed = random.LastSeed();
  const int count = sequence.pieceKindCount;
  // One entry more than is ever read. A kind that comes up twice in a row
  // gets one more draw, whatever it gives, so repeats are rarer than chance.
  for (int i = 0; i <= kSequenceLength; ++i) {
    int kind = random.Below(count);
    if (kind == sequence[i - 1]) kind = random.Below(count);
    sequence[i] = static_cast<uint8_t>(kind);
  }
}

}  // namespace molvex
