#pragma once

// The PC's keyboard buffer: 15 keystrokes, read a byte at a time. A full
// buffer drops further keystrokes, as the PC did (without its beep).

#include <cstdint>
#include <deque>

#include "platform/keys.h"
#include "platform/sdl/sdl_key_mapping.h"

namespace molvex {

class KeyBuffer {
 public:
  // Returns false when the keystroke was dropped.
  bool Push(const Keystroke& keystroke) {
    if (keystroke.length == 0) return true;
    if (static_cast<int>(keystrokes.size()) >= kKeyBufferKeystrokes) return false;
    keystrokes.push_back(keystroke);
    return true;
  }
  bool HasByte() const { return !keystrokes.empty(); }
  // Only when HasByte().
  uint8_t PopByte() {
    const Keystroke& front = keystrokes.front();
    const uint8_t byte = front.bytes[offset++];
    if (offset == front.length) {
      keystrokes.pop_front();
      offset = 0;
    }
    return byte;
  }

 private:
  std::deque<Keystroke> keystrokes;
  uint8_t offset = 0;  // bytes of the front keystroke already read
};

}  // namespace molvex
