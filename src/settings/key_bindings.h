#pragma once

// The seven play keys, in the order of the Set Controls screen and the file.

#include <array>
#include <cstdint>

namespace molvex {

// Keys a play action may be bound to: printable ASCII 32..125, Tab and
// Backspace. Esc stays unbindable so that it always ends a game.
constexpr bool IsBindableKey(uint8_t code) {
  return (code >= 32 && code <= 125) || code == 9 || code == 8;
}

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
