#pragma once

// Turns SDL keyboard events into the PC's key bytes. Printable characters
// come from text input, so the player's layout and Shift apply; every other
// key is mapped from its key-down event.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/core/key_buffer.h"

namespace molvex {

enum class KeyAction { Keystroke, ToggleFullscreen, Pause };

struct KeyResult {
  KeyAction action = KeyAction::Keystroke;
  Keystroke keystroke;
  bool operator==(const KeyResult&) const = default;
};

class KeyTranslator {
 public:
  // What one event means to the game; most events mean nothing.
  std::vector<KeyResult> Translate(const SDL_Event& event);

 private:
  std::vector<KeyResult> TranslateKeyDown(const SDL_KeyboardEvent& key) const;
  std::vector<KeyResult> TranslateText(const SDL_TextInputEvent& text) const;

  // Modifiers as the last key event reported them. Text events carry none,
  // and the live state may already be newer than the queued event.
  uint16_t modState = 0;
};

}  // namespace molvex
