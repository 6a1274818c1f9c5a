/*
 * Turns SDL game controller events into presses and releases of pad controls. Handle finds the pad
 * an event belongs to, and buttons and the left stick both end in SetHeld, which merges them per
 * control before telling keys. The caller's time stamp and out vector are passed through to keys.
 * Pads enter the list through device-added events, not through Start.
 */
#include "platform/sdl/sdl_gamepad.h"

namespace molvex {
namespace {

struct ButtonControl {
  SDL_GameControllerButton button;
  PadControl control;
};

constexpr ButtonControl kButtonControls[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadControl::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadControl::Right},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadControl::Up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadControl::Down},
    {SDL_CONTROLLER_BUTTON_A, PadControl::A},
    {SDL_CONTROLLER_BUTTON_B, PadControl::B},
    {SDL_CONTROLLER_BUTTON_X, PadControl::X},
    {SDL_CONTROLLER_BUTTON_Y, PadControl::Y},
    {SDL_CONTROLLER_BUTTON_START, PadControl::Start},
    {SDL_CONTROLLER_BUTTON_BACK, PadControl::Back},
    {SDL_CONTROLLER_BUTTON_GUIDE, PadControl::Guide},
};

const ButtonControl* FindButton(uint8_t button) {
  for (const ButtonControl& entry : kButtonControls) {
    if (entry.button == button) return &entry;
  }
  return nullptr;
}

int Index(PadControl control) { return static_cast<int>(control); }

}  // namespace

SdlGamepads::~SdlGamepads() { Stop(); }

bool SdlGamepads::Start() {
  if (started) return true;
  // SDL counts the starts of a subsystem, so started pairs one successful start with one quit;
  // after a failure Start may be called again.
  started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  return started;
}

void SdlGamepads::Stop() {
  if (!started) return;
  // Controllers are closed while the subsystem that owns them is still running.
  for (const Pad& pad : pads) SDL_GameControllerClose(pad.controller);
  pads.clear();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  started = false;
}

bool SdlGamepads::Handle(const SDL_Event& event, uint64_t micros, std::vector<Keystroke>& out) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // SDL puts a device index in which for an added pad, but an instance id for a removed one.
      Open(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      Close(event.cdevice.which, micros, out);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (Pad* pad = Find(event.cbutton.which)) {
        HandleButton(*pad, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN, micros,
                     out);
      }
      // True even for a pad that is not in the list: the event is still a controller event.
      return true;
    case SDL_CONTROLLERAXISMOTION:
      if (Pad* pad = Find(event.caxis.which)) {
        HandleAxis(*pad, event.caxis.axis, event.caxis.value, micros, out);
      }
      return true;
    default:
      return false;
  }
}

void SdlGamepads::Open(int deviceIndex) {
  // Pads plugged in before the start are announced once more by SDL.
  if (Find(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) return;
  Pad pad;
  pad.controller = controller;
  // Later events name the pad by this instance id, which stays the same while it is connected; the
  // device index can shift.
  pad.id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  pads.push_back(pad);
}

void SdlGamepads::Close(SDL_JoystickID id, uint64_t micros, std::vector<Keystroke>& out) {
  Pad* pad = Find(id);
  if (!pad) return;
  // Whatever the pad held is let go, so nothing stays held or repeats. (SDL
  // itself sends the releases of a pad going away first, as far as it knows
  // them; this covers what it does not.)
  for (int i = 0; i < kPadControlCount; ++i) {
    if (pad->heldFrom[static_cast<size_t>(i)] != 0) {
      keys.Release(static_cast<PadControl>(i), micros, out);
    }
  }
  SDL_GameControllerClose(pad->controller);
  // The pointer difference is the pad's index. Erasing moves the pads behind it, so no Pad pointer
  // may be kept past this call.
  pads.erase(pads.begin() + (pad - pads.data()));
}

SdlGamepads::Pad* SdlGamepads::Find(SDL_JoystickID id) {
  for (Pad& pad : pads) {
    if (pad.id == id) return &pad;
  }
  return nullptr;
}

void SdlGamepads::HandleButton(Pad& pad, uint8_t button, bool down, uint64_t micros,
                               std::vector<Keystroke>& out) {
  const ButtonControl* entry = FindButton(button);
  if (entry) SetHeld(pad, entry->control, kFromButton, down, micros, out);
}

void SdlGamepads::HandleAxis(Pad& pad, uint8_t axis, int value, uint64_t micros,
                             std::vector<Keystroke>& out) {
  const bool horizontal = axis == SDL_CONTROLLER_AXIS_LEFTX;
  if (!horizontal && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
  int& direction = horizontal ? pad.stickX : pad.stickY;
  const int now = StickDirection(direction, value);
  if (now == direction) return;
  // The stick's y axis grows downwards.
  const PadControl negative = horizontal ? PadControl::Left : PadControl::Up;
  const PadControl positive = horizontal ? PadControl::Right : PadControl::Down;
  // The old direction is let go before the new one is pressed: a jump from -1 to 1 on the x axis
  // releases Left, then presses Right.
  if (direction != 0)
    SetHeld(pad, direction < 0 ? negative : positive, kFromStick, false, micros, out);
  direction = now;
  if (now != 0) SetHeld(pad, now < 0 ? negative : positive, kFromStick, true, micros, out);
}

// Each source has its own bit in heldFrom, and keys hears only of changes between zero and
// nonzero. With D-pad left held, pushing the stick left adds a bit but no second press; letting go
// of the D-pad then sends no release until the stick returns too.
void SdlGamepads::SetHeld(Pad& pad, PadControl control, uint8_t source, bool down, uint64_t micros,
                          std::vector<Keystroke>& out) {
  uint8_t& from = pad.heldFrom[static_cast<size_t>(Index(control))];
  const bool wasHeld = from != 0;
  from = static_cast<uint8_t>(down ? from | source : from & ~source);
  const bool isHeld = from != 0;
  if (isHeld && !wasHeld) keys.Press(control, micros, out);
  if (!isHeld && wasHeld) keys.Release(control, micros, out);
}

}  // namespace molvex
