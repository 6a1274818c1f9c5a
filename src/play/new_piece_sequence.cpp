#include "play/new_piece_sequence.h"

#include "play/piece_kinds.h"
#include "program.h"

namespace molvex {

void NewPieceSequence(Program& program) {
  program.random.Seed(program.platform.TimeOfDayMs());
  DrawPieceSequence(program);
}

void DrawPieceSequence(Program& program) {
  PieceSequence& sequence = program.sequence;
  sequence.pieceKindCount = program.layout.extendedGame ? kPieceKindCount : kStandardKindCount;
  sequence.sequenceIndex = 0;
  sequence.seed = program.random.LastSeed();
  const int count = sequence.pieceKindCount;
  // One entry more than is ever read. A kind that comes up twice in a row
  // gets one more draw, whatever it gives, so repeats are rarer than chance.
  for (int i = 0; i <= kSequenceLength; ++i) {
    int kind = program.random.Below(count);
    if (kind == sequence[i - 1]) kind = program.random.Below(count);
    sequence[i] = static_cast<uint8_t>(kind);
  }
}

}  // namespace molvex
