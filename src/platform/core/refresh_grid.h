#pragma once

// Our own 60 Hz: refresh k falls at start + k/60 s. Vsync cannot be trusted
// for this (virtual X servers run near 63 Hz, some drivers not at all).

#include <cstdint>

namespace molvex {

class RefreshGrid {
 public:
  static constexpr uint64_t kPerSecond = 60;
  static constexpr uint64_t kFrameMicros = 1000000 / kPerSecond;

  explicit RefreshGrid(uint64_t startMicros);

  uint64_t Next() const { return next; }
  bool Due(uint64_t micros) const { return micros >= next; }
  // Moves on to the first refresh after micros; refreshes missed while the
  // program was busy are skipped, not caught up.
  void Pass(uint64_t micros);
  // Moves on to the first refresh at or after micros, the ones before it
  // passed as Pass would have passed each at its time.
  void PassBefore(uint64_t micros);
  // The first refresh at or after micros, and never before Next().
  uint64_t FirstAtOrAfter(uint64_t micros) const;
  // A refresh taken early, at micros: the grid starts again from there.
  void Restart(uint64_t micros);

 private:
  uint64_t TimeOf(uint64_t refresh) const { return start + refresh * 1000000 / kPerSecond; }

  uint64_t start;
  uint64_t index = 1;
  uint64_t next;
};

}  // namespace molvex
