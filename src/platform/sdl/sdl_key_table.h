#pragma once

// Keys that reach the game as extended keys: 0, then the PC scan code.

#include <SDL.h>

#include <cstdint>

#include "platform/keys.h"

namespace molvex {

struct ExtendedKey {
  SDL_Keycode key;
  uint8_t scanCode;
};

// F1..F10 have consecutive scan codes, as their SDL key codes are consecutive.
constexpr uint8_t FunctionKeyScan(int number) { return static_cast<uint8_t>(kScanF1 + number - 1); }

constexpr ExtendedKey kExtendedKeys[] = {
    {SDLK_UP, kScanUp},
    {SDLK_DOWN, kScanDown},
    {SDLK_LEFT, kScanLeft},
    {SDLK_RIGHT, kScanRight},
    {SDLK_HOME, kScanHome},
    {SDLK_END, kScanEnd},
    {SDLK_PAGEUP, kScanPgUp},
    {SDLK_PAGEDOWN, kScanPgDn},
    {SDLK_INSERT, kScanIns},
    {SDLK_DELETE, kScanDel},
    {SDLK_F1, FunctionKeyScan(1)},
    {SDLK_F2, FunctionKeyScan(2)},
    {SDLK_F3, FunctionKeyScan(3)},
    {SDLK_F4, FunctionKeyScan(4)},
    {SDLK_F5, FunctionKeyScan(5)},
    {SDLK_F6, FunctionKeyScan(6)},
    {SDLK_F7, FunctionKeyScan(7)},
    {SDLK_F8, FunctionKeyScan(8)},
    {SDLK_F9, FunctionKeyScan(9)},
    {SDLK_F10, FunctionKeyScan(10)},
};

// SDL names keypad keys by their place whatever Num Lock says. Without Num
// Lock they are the cursor keys printed under the digits; keypad 5 then
// gives nothing, as on the PC.
constexpr ExtendedKey kKeypadCursorKeys[] = {
    {SDLK_KP_7, kScanHome},     {SDLK_KP_8, kScanUp},    {SDLK_KP_9, kScanPgUp},
    {SDLK_KP_4, kScanLeft},     {SDLK_KP_6, kScanRight}, {SDLK_KP_1, kScanEnd},
    {SDLK_KP_2, kScanDown},     {SDLK_KP_3, kScanPgDn},  {SDLK_KP_0, kScanIns},
    {SDLK_KP_PERIOD, kScanDel},
};

}  // namespace molvex
