#include "platform/core/key_buffer.h"

#include "platform/keys.h"

namespace molvex {

bool KeyBuffer::Push(const Keystroke& keystroke) {
  if (keystroke.length == 0) return true;
  if (WaitingKeystrokes() >= kKeyBufferKeystrokes) {
    ++dropped;
    return false;
  }
  keystrokes.push_back(keystroke);
  return true;
}

uint8_t KeyBuffer::PopByte() {
  const Keystroke& front = keystrokes.front();
  const uint8_t byte = front.bytes[offset++];
  ++bytesRead;
  if (offset >= front.length) {
    keystrokes.pop_front();
    offset = 0;
  }
  return byte;
}

int KeyBuffer::PendingBytes() const {
  int bytes = -static_cast<int>(offset);
  for (const Keystroke& keystroke : keystrokes) bytes += keystroke.length;
  return bytes;
}

// A keystroke whose first byte has been read has left the PC's buffer; only
// its scan code waits in the reader.
int KeyBuffer::WaitingKeystrokes() const {
  return static_cast<int>(keystrokes.size()) - (offset > 0 ? 1 : 0);
}

}  // namespace molvex
