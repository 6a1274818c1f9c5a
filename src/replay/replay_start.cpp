/*
 * Copies the records a game starts from between a program and a ReplayStart, one function for each
 * direction. Both walk the same settings table, key slots and hole bits, so a change to one needs
 * the matching change in the other. The generator is kept as a seed and a count of draws, the
 * piece sequence as the seed it is redrawn from. The clock value is only stored here; the
 * replaying platform reads it from the replay.
 */
#include "replay/replay_start.h"

#include "play/new_piece_sequence.h"
#include "program.h"
#include "settings/settings_file_fields.h"

namespace molvex {

namespace {

// Row 10, column 3 gives (10 - 9) * 14 + 3 = 17, which is bit 1 of byte 2. The last cell, row 20,
// column 13, gives 167, the top bit of the 21st byte.
constexpr int KeepBit(int column, int row) { return (row - kKeepFirstRow) * kKeepColumns + column; }

}  // namespace

bool TakeReplayStart(const Program& program, uint32_t hundredthsOfDay, ReplayStart& start) {
  // Tested before start is touched, so a refusal leaves the caller's record as it was. It also
  // keeps the narrowing to 32 bits below from losing anything.
  if (program.random.DrawsSinceSeed() > kMaxRandomDraws) return false;
  start = ReplayStart{};
  start.hundredthsOfDay = hundredthsOfDay;
  for (std::size_t i = 0; i < kSettingsFileFields.size(); ++i) {
    start.options[i] = program.settings.*kSettingsFileFields[i].field;
  }
  for (int i = 0; i < KeyBindings::kCount; ++i) {
    start.keys[static_cast<std::size_t>(i)] = program.keyBindings.Slot(i);
  }
  start.menuFlags = static_cast<uint8_t>((program.menu.replayGame ? kMenuFlagReplayGame : 0) |
                                         (program.menu.repeatChoice ? kMenuFlagRepeatChoice : 0));
  start.lastLevel = program.levelChoice.lastLevel;
  start.lastHeight = program.levelChoice.lastHeight;
  start.randomSeed = program.random.LastSeed();
  start.randomDraws = static_cast<uint32_t>(program.random.DrawsSinceSeed());
  if (program.sequence.Drawn()) {
    start.sequenceKinds = static_cast<uint8_t>(program.sequence.pieceKindCount);
    start.sequenceSeed = program.sequence.seed;
  }
  const KeepMap& keepMap = program.keepMap;
  for (int row = kKeepFirstRow; row < kKeepFirstRow + kKeepRows; ++row) {
    for (int column = 0; column < kKeepColumns; ++column) {
      if (keepMap.At(column, row) == 0) continue;
      const int bit = KeepBit(column, row);
      start.keepBits[static_cast<std::size_t>(bit / 8)] |= static_cast<uint8_t>(1u << (bit % 8));
    }
  }
  start.visiblePage = static_cast<uint8_t>(program.display.render.visiblePage);
  return true;
}

void PutReplayStart(Program& program, const ReplayStart& start) {
  for (std::size_t i = 0; i < kSettingsFileFields.size(); ++i) {
    program.settings.*kSettingsFileFields[i].field = start.options[i];
  }
  // Has to come before the sequence is redrawn below, which takes the layout as an input.
  program.layout.Follow(program.settings);
  for (int i = 0; i < KeyBindings::kCount; ++i) {
    program.keyBindings.Slot(i) = start.keys[static_cast<std::size_t>(i)];
  }
  program.menu.replayGame = (start.menuFlags & kMenuFlagReplayGame) != 0;
  program.menu.repeatChoice = (start.menuFlags & kMenuFlagRepeatChoice) != 0;
  program.levelChoice.lastLevel = start.lastLevel;
  program.levelChoice.lastHeight = start.lastHeight;
  program.keepMap = KeepMap{};
  for (int row = kKeepFirstRow; row < kKeepFirstRow + kKeepRows; ++row) {
    for (int column = 0; column < kKeepColumns; ++column) {
      const int bit = KeepBit(column, row);
      const bool keep = (start.keepBits[static_cast<std::size_t>(bit / 8)] >> (bit % 8)) & 1u;
      program.keepMap.At(column, row) = keep ? 1 : 0;
    }
  }
  if (start.sequenceKinds != 0) {
    program.random.Seed(start.sequenceSeed);
    DrawPieceSequence(program.sequence, program.layout, program.random);
  } else {
    program.sequence[0] = kNoSequence;
  }
  // Comes after the sequence, because redrawing that reseeds the same generator. Seeding and then
  // skipping randomDraws numbers brings it to where the recorded game began.
  program.random.Seed(start.randomSeed);
  program.random.Skip(start.randomDraws);
  program.display.render.visiblePage = start.visiblePage;
}

}  // namespace molvex
