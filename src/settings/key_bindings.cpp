/*
 * Maps a position to its binding, so that callers can loop over the keys.
 */
#include "settings/key_bindings.h"

namespace molvex {

uint8_t& KeyBindings::Slot(int index) {
  switch (index) {
    case 0:
      return moveLeft;
    case 1:
      return moveRight;
    case 2:
      return rotateCounterClockwise;
    case 3:
      return rotateClockwise;
    case 4:
      return quickDrop;
    case 5:
      return slowDrop;
    // Takes 6 and also any index out of range.
    default:
      return toggleNext;
  }
}

}  // namespace molvex
