#pragma once

// Keys that reach the game as extended keys: 0, then the PC scan code.

#include <SDL.h>

#include <cstdint>

namespace molvex {

struct ExtendedKey {
  SDL_Keycode key;
  uint8_t scanCode;
};

constexpr ExtendedKey kExtendedKeys[] = {
    {SDLK_UP, 72},  {SDLK_DOWN, 80},   {SDLK_LEFT, 75},     {SDLK_RIGHT, 77},  {SDLK_HOME, 71},
    {SDLK_END, 79}, {SDLK_PAGEUP, 73}, {SDLK_PAGEDOWN, 81}, {SDLK_INSERT, 82}, {SDLK_DELETE, 83},
    {SDLK_F1, 59},  {SDLK_F2, 60},     {SDLK_F3, 61},       {SDLK_F4, 62},     {SDLK_F5, 63},
    {SDLK_F6, 64},  {SDLK_F7, 65},     {SDLK_F8, 66},       {SDLK_F9, 67},     {SDLK_F10, 68},
};

// SDL names keypad keys by their place whatever Num Lock says. Without Num
// Lock they are the cursor keys printed under the digits; keypad 5 then
// gives nothing, as on the PC.
constexpr ExtendedKey kKeypadCursorKeys[] = {
    {SDLK_KP_7, 71}, {SDLK_KP_8, 72}, {SDLK_KP_9, 73}, {SDLK_KP_4, 75}, {SDLK_KP_6, 77},
    {SDLK_KP_1, 79}, {SDLK_KP_2, 80}, {SDLK_KP_3, 81}, {SDLK_KP_0, 82}, {SDLK_KP_PERIOD, 83},
};

}  // namespace molvex
