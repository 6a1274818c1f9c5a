#pragma once

// 2,500 pre-drawn piece kinds read in a cycle; a replay reads them again.

#include <array>
#include <cstddef>
#include <cstdint>

namespace molvex {

constexpr uint8_t kNoSequence = 15;
constexpr int kSequenceLength = 2500;

struct PieceSequence {
  // Entries -1..5000; only 0..2499 are ever read.
  std::array<uint8_t, 5002> entries{};
  int16_t sequenceIndex = 0;
  int16_t pieceKindCount = 7;
  // What the random generator was seeded with before the draws.
  uint32_t seed = 0;

  uint8_t& operator[](int index) { return entries[static_cast<std::size_t>(index + 1)]; }
  uint8_t operator[](int index) const { return entries[static_cast<std::size_t>(index + 1)]; }
  bool Drawn() const { return (*this)[0] != kNoSequence; }
};

}  // namespace molvex
