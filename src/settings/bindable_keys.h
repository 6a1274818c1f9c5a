#pragma once

// Which keys a play action may take, how a typed one is stored and how the
// Set Controls screen and the file's notes show one.

#include <cstdint>
#include <string>

namespace molvex {

// Keys a play action may be bound to: printable ASCII 32..125, Tab and
// Backspace. Esc stays unbindable so that it always ends a game.
constexpr bool IsBindableKey(uint8_t code) {
  return (code >= 32 && code <= 125) || code == 9 || code == 8;
}

// The key column's text for a binding: the character upper-cased, or a name
// for the keys that show no character ("Spc", "Tab", "BkSp").
std::string KeyLabel(uint8_t code);

// How a typed key is stored: letters in lower case, everything else as typed.
constexpr uint8_t StoredKeyCode(uint8_t code) {
  return (code >= 'A' && code <= 'Z') ? static_cast<uint8_t>(code - 'A' + 'a') : code;
}

}  // namespace molvex
