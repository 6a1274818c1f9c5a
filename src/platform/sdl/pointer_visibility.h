#pragma once

// The mouse pointer has no use in the game: it hides in fullscreen, and in a
// window a few seconds after it last moved. Hiding needs no timer of its
// own: the program's waits wake often enough to look (at least ten times a
// second), and the time it falls due bounds their sleep.

#include <cstdint>

namespace molvex {

class PointerVisibility {
 public:
  static constexpr uint64_t kIdleMicros = 3000000;
  static constexpr uint64_t kNever = UINT64_MAX;

  void Moved(uint64_t micros) { lastMotion = micros; }
  bool Wanted(uint64_t micros, bool fullscreen) const {
    return !fullscreen && micros - lastMotion < kIdleMicros;
  }
  // When Wanted turns false if nothing moves, or kNever when it is false.
  uint64_t HideDueMicros(uint64_t micros, bool fullscreen) const {
    return Wanted(micros, fullscreen) ? lastMotion + kIdleMicros : kNever;
  }

 private:
  uint64_t lastMotion = 0;
};

}  // namespace molvex
