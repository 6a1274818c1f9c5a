#include "platform/random.h"

#include <cstdint>

namespace molvex {

int Random::Below(int n) {
  if (n <= 1) return 0;
  // Rejection keeps every value equally likely and, unlike the standard
  // distributions, gives the same draws with every standard library.
  const uint32_t range = static_cast<uint32_t>(n);
  const uint32_t limit = UINT32_MAX - (UINT32_MAX % range);
  uint32_t value;
  do {
    value = static_cast<uint32_t>(engine());
    ++draws;
  } while (value >= limit);
  return static_cast<int>(value % range);
}

}  // namespace molvex
