#pragma once

// Gamepads through SDL's game-controller API (any pad its mapping database
// knows, or SDL_GAMECONTROLLERCONFIG names): plugged in and out while the
// game runs, each pad's D-pad, left stick and buttons turned into keystrokes
// by GamepadKeys.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/sdl/gamepad_keys.h"

namespace molvex {

class SdlGamepads {
 public:
  SdlGamepads() = default;
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;
  ~SdlGamepads();

  // Starts SDL's game-controller subsystem; pads already plugged in arrive
  // as device-added events at the next pump. False when SDL cannot.
  bool Start();
  void Stop();
  bool AnyOpen() const { return !pads.empty(); }

  // True when the event was a gamepad's; its keystrokes are appended.
  bool Handle(const SDL_Event& event, uint64_t micros, std::vector<Keystroke>& out);
  GamepadKeys& Keys() { return keys; }
  const GamepadKeys& Keys() const { return keys; }

 private:
  // Where a pad's control is held from: a button, the stick, or both.
  static constexpr uint8_t kFromButton = 1;
  static constexpr uint8_t kFromStick = 2;

  struct Pad {
    SDL_JoystickID id = -1;
    SDL_GameController* controller = nullptr;
    std::array<uint8_t, kPadControlCount> heldFrom{};
    int stickX = 0;
    int stickY = 0;
  };

  void Open(int deviceIndex);
  void Close(SDL_JoystickID id, uint64_t micros, std::vector<Keystroke>& out);
  Pad* Find(SDL_JoystickID id);
  void HandleButton(Pad& pad, uint8_t button, bool down, uint64_t micros,
                    std::vector<Keystroke>& out);
  void HandleAxis(Pad& pad, uint8_t axis, int value, uint64_t micros, std::vector<Keystroke>& out);
  void SetHeld(Pad& pad, PadControl control, uint8_t source, bool down, uint64_t micros,
               std::vector<Keystroke>& out);

  bool started = false;
  std::vector<Pad> pads;
  GamepadKeys keys;
};

}  // namespace molvex
