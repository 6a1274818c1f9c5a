/*
 * Turns one SDL event into the key results it stands for, often none. Key-down events give the
 * control actions, the editing keys, Alt+letter and the extended keys, while text events give
 * printable ASCII. An ordinary character's key-down therefore gives nothing, as the character
 * follows as text. Events must come in queue order, because each key event saves the modifiers
 * that a later text event is checked against.
 */
#include "platform/sdl/sdl_key_mapping.h"

#include "platform/keys.h"
#include "platform/sdl/sdl_key_table.h"

namespace molvex {
namespace {

KeyResult Plain(uint8_t code) { return {KeyAction::Keystroke, {{code, 0}, 1}}; }
KeyResult Extended(uint8_t scanCode) {
  return {KeyAction::Keystroke, {{kKeyExtended, scanCode}, 2}};
}
KeyResult Control(KeyAction action) { return {action, {}}; }

template <typename Table>
const ExtendedKey* FindKey(const Table& table, SDL_Keycode key) {
  for (const ExtendedKey& entry : table) {
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

// SDL numbers the keypad digits 1 to 9 and then 0, so SDLK_KP_0 is the upper end of the range.
bool IsKeypadDigitOrPoint(SDL_Keycode key) {
  return (key >= SDLK_KP_1 && key <= SDLK_KP_0) || key == SDLK_KP_PERIOD;
}

}  // namespace

std::vector<KeyResult> KeyTranslator::Translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      modState = event.key.keysym.mod;
      return TranslateKeyDown(event.key);
    // A release types nothing, but must still update modState: with Alt left set, TranslateText
    // would drop the text that follows.
    case SDL_KEYUP:
      modState = event.key.keysym.mod;
      return {};
    case SDL_TEXTINPUT:
      return TranslateText(event.text);
    default:
      return {};
  }
}

std::vector<KeyResult> KeyTranslator::TranslateKeyDown(const SDL_KeyboardEvent& key) const {
  const SDL_Keycode code = key.keysym.sym;
  const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
  if (code == SDLK_PAUSE) {
    // Holding Pause must not end the pause it started.
    if (key.repeat) return {};
    return {Control(KeyAction::Pause)};
  }
  if (code == SDLK_F11) return {Control(KeyAction::ToggleFullscreen)};
  switch (code) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return {alt ? Control(KeyAction::ToggleFullscreen) : Plain(kKeyEnter)};
    case SDLK_ESCAPE:
      return {Plain(kKeyEsc)};
    case SDLK_BACKSPACE:
      return {Plain(kKeyBackspace)};
    case SDLK_TAB:
      return {Plain(kKeyTab)};
    default:
      break;
  }
  // SDL's letter key codes are lower-case ASCII even with Shift held, so the cast to char loses
  // nothing.
  if (alt && code >= SDLK_a && code <= SDLK_z) {
    return {Extended(ScanCodeOfLetter(static_cast<char>(code)))};
  }
  if (IsKeypadDigitOrPoint(code)) {
    // With Num Lock on, the digit arrives as text.
    if (key.keysym.mod & KMOD_NUM) return {};
    // Keypad 5 has no entry, so the lookup gives null and the result is empty.
    const ExtendedKey* entry = FindKey(kKeypadCursorKeys, code);
    return entry ? std::vector<KeyResult>{Extended(entry->scanCode)} : std::vector<KeyResult>{};
  }
  const ExtendedKey* entry = FindKey(kExtendedKeys, code);
  if (entry) return {Extended(entry->scanCode)};
  return {};
}

std::vector<KeyResult> KeyTranslator::TranslateText(const SDL_TextInputEvent& text) const {
  // Alt+letter was already taken from its key-down as an extended key.
  if (modState & KMOD_ALT) return {};
  std::vector<KeyResult> results;
  for (const char* p = text.text; *p != '\0'; ++p) {
    const auto byte = static_cast<uint8_t>(*p);
    // Bytes of multi-byte UTF-8 characters are all 0x80 and up: dropped.
    if (byte >= 32 && byte < 127) results.push_back(Plain(byte));
  }
  return results;
}

}  // namespace molvex
