#pragma once

// The PC's keyboard buffer: 15 keystrokes, read a byte at a time. A full
// buffer drops further keystrokes, as the PC did (without its beep).

#include <cstdint>
#include <deque>

namespace molvex {

// One keystroke as the PC keyboard buffer held it: one byte, or 0 and a scan
// code for an extended key.
struct Keystroke {
  uint8_t bytes[2] = {0, 0};
  uint8_t length = 0;
  bool operator==(const Keystroke&) const = default;
};

class KeyBuffer {
 public:
  // Returns false when the keystroke was dropped.
  bool Push(const Keystroke& keystroke);
  bool HasByte() const { return !keystrokes.empty(); }
  // Only when HasByte().
  uint8_t PopByte();
  // Key bytes typed and not yet read.
  int PendingBytes() const;
  // Keystrokes lost because the buffer was full.
  uint64_t Dropped() const { return dropped; }
  // Key bytes the game has read so far.
  uint64_t BytesRead() const { return bytesRead; }

 private:
  int WaitingKeystrokes() const;

  std::deque<Keystroke> keystrokes;
  uint8_t offset = 0;  // bytes of the front keystroke already read
  uint64_t dropped = 0;
  uint64_t bytesRead = 0;
};

}  // namespace molvex
