#pragma once

// The one random generator all callers share. A plain mt19937 with our own
// uniform reduction, so a seed gives the same draws with any standard library.

#include <cstdint>
#include <random>

namespace molvex {

class Random {
 public:
  void Seed(uint32_t seed) { engine.seed(seed); }
  // Uniform 0..n-1 for n >= 1.
  int Below(int n);

 private:
  std::mt19937 engine{5489u};
};

}  // namespace molvex
