#pragma once

// The Set Controls screen: the player types a key for each of the seven play
// actions; leaving with Enter stores them and saves the file.

#include <cstdint>
#include <string>

namespace molvex {

struct Program;

void RunSetControls(Program& program);

// Keys a play action may have: printable ASCII up to "}", Tab and Backspace.
// "~" means no key during play, Enter leaves this screen, and Esc must always
// end a game, so none of those can be bound; neither can extended keys.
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
