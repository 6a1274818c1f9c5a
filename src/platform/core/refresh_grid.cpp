#include "platform/core/refresh_grid.h"

namespace molvex {

RefreshGrid::RefreshGrid(uint64_t startMicros) : start(startMicros), next(TimeOf(index)) {}

void RefreshGrid::Pass(uint64_t micros) {
  if (micros < next) return;
  index = (micros - start) * kPerSecond / 1000000 + 1;
  next = TimeOf(index);
  while (next <= micros) next = TimeOf(++index);
}

void RefreshGrid::Restart(uint64_t micros) {
  start = micros;
  index = 1;
  next = TimeOf(index);
}

}  // namespace molvex
