#pragma once

// The one random generator all callers share. A plain mt19937 with our own
// uniform reduction, so a seed gives the same draws with any standard library.

#include <cstdint>
#include <random>

namespace molvex {

class Random {
 public:
  void Seed(uint32_t value) {
    engine.seed(value);
    seed = value;
    draws = 0;
  }
  // Uniform 0..n-1 for n >= 1.
  int Below(int n);

  // The generator's state as a seed and how many numbers it has given since,
  // so that a replay can put it back; Skip(n) gives n numbers away.
  uint32_t LastSeed() const { return seed; }
  uint64_t DrawsSinceSeed() const { return draws; }
  void Skip(uint64_t count) {
    engine.discard(count);
    draws += count;
  }

 private:
  std::mt19937 engine{5489u};
  uint32_t seed = 5489u;
  uint64_t draws = 0;
};

}  // namespace molvex
