#pragma once

// PC key codes as the game sees them: ASCII for plain keys, and for extended
// keys a 0 byte followed by the key's scan code.

#include <cstdint>

namespace molvex {

constexpr uint8_t kKeyExtended = 0;
constexpr uint8_t kKeyBackspace = 8;
constexpr uint8_t kKeyTab = 9;
constexpr uint8_t kKeyEnter = 13;
constexpr uint8_t kKeyEsc = 27;
constexpr uint8_t kKeySpace = 32;
// "~" stands for "no key" in the play loop; menus and name entry skip it.
constexpr uint8_t kNoKey = 126;

constexpr uint8_t kScanAltR = 19;
constexpr uint8_t kScanAltS = 31;
constexpr uint8_t kScanF1 = 59;
constexpr uint8_t kScanHome = 71;
constexpr uint8_t kScanUp = 72;
constexpr uint8_t kScanPgUp = 73;
constexpr uint8_t kScanLeft = 75;
constexpr uint8_t kScanRight = 77;
constexpr uint8_t kScanEnd = 79;
constexpr uint8_t kScanDown = 80;
constexpr uint8_t kScanPgDn = 81;
constexpr uint8_t kScanIns = 82;
constexpr uint8_t kScanDel = 83;

// The PC keyboard buffer holds 15 keystrokes; an extended key is one
// keystroke of two bytes.
constexpr int kKeyBufferKeystrokes = 15;

constexpr uint8_t AsciiUpper(uint8_t code) {
  return (code >= 'a' && code <= 'z') ? static_cast<uint8_t>(code - 'a' + 'A') : code;
}

// PC scan code of a letter key, as Alt+letter reports it (Alt+R 19, Alt+S 31).
uint8_t ScanCodeOfLetter(char letter);

}  // namespace molvex
