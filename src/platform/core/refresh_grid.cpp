/*
 * Computes each refresh time from start and an index, so rounding never adds up.
 */
#include "platform/core/refresh_grid.h"

namespace molvex {

RefreshGrid::RefreshGrid(uint64_t startMicros) : start(startMicros), next(TimeOf(index)) {}

void RefreshGrid::Pass(uint64_t micros) {
  if (micros < next) return;
  // Rounding can land one short: with start 0, micros 16666 gives index 1, due at 16666, so the
  // loop moves to 2.
  index = (micros - start) * kPerSecond / 1000000 + 1;
  next = TimeOf(index);
  while (next <= micros) next = TimeOf(++index);
}

void RefreshGrid::PassBefore(uint64_t micros) {
  if (micros > 0) Pass(micros - 1);
}

uint64_t RefreshGrid::FirstAtOrAfter(uint64_t micros) const {
  if (micros <= next) return next;
  uint64_t refresh = (micros - start) * kPerSecond / 1000000;
  while (TimeOf(refresh) < micros) ++refresh;
  return TimeOf(refresh);
}

void RefreshGrid::Restart(uint64_t micros) {
  start = micros;
  index = 1;
  next = TimeOf(index);
}

}  // namespace molvex
