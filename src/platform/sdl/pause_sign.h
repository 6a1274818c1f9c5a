#pragma once

// The "Paused" sign the window draws over the picture while the program is
// frozen. It belongs to the window, not to the game's pages: screenshots of
// the pages never show it.

#include <cstdint>
#include <vector>

#include "platform/sdl/letterbox.h"

namespace molvex {

struct PauseSignImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;  // rows of 0xAARRGGBB, alpha 255
};

// "Paused" in the 8x8 font, white on blue inside a white frame.
PauseSignImage DrawPauseSign();

// Where the sign goes: centred on the picture, scaled by a whole number so
// its pixels stay square and sharp, never wider than half the picture.
PictureRect PauseSignRect(const PictureRect& picture, int signWidth, int signHeight);

}  // namespace molvex
