#pragma once

// The seven play keys, in the order of the Set Controls screen and the file.

#include <array>
#include <cstdint>

namespace molvex {

// What the seven keys do, in the same order: the Set Controls screen and the
// file's notes name them so.
inline constexpr std::array<const char*, 7> kPlayActionNames{
    "Move Left",  "Move Right", "Rotate C-Clockwise", "Rotate Clockwise",
    "Quick Drop", "Slow Drop",  "Toggle Next"};

struct KeyBindings {
  uint8_t moveLeft = 'j';
  uint8_t moveRight = 'l';
  uint8_t rotateCounterClockwise = 'k';
  uint8_t rotateClockwise = 'x';
  uint8_t quickDrop = ' ';
  uint8_t slowDrop = ',';
  uint8_t toggleNext = 'n';

  static constexpr int kCount = 7;
  // Binding 0..6 in screen and file order.
  uint8_t& Slot(int index);
  uint8_t Slot(int index) const { return const_cast<KeyBindings*>(this)->Slot(index); }
};

}  // namespace molvex
