#pragma once

// The Set Controls screen: the player types a key for each of the seven play
// actions; leaving with Enter stores them and saves the file.

#include <cstdint>
#include <string>

#include "settings/key_bindings.h"

namespace molvex {

struct Program;

void RunSetControls(Program& program);

// The key column's text for a binding: the character upper-cased, or a name
// for the keys that show no character ("Spc", "Tab", "BkSp").
std::string KeyLabel(uint8_t code);

// How a typed key is stored: letters in lower case, everything else as typed.
constexpr uint8_t StoredKeyCode(uint8_t code) {
  return (code >= 'A' && code <= 'Z') ? static_cast<uint8_t>(code - 'A' + 'a') : code;
}

}  // namespace molvex
