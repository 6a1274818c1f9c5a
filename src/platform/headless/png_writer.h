#pragma once

// Screenshots as indexed PNG files: the page's palette indices as they are,
// with the 16 colours the screen showed, so a test can compare pixels by index
// and a person can look at the picture.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics.h"

namespace molvex {

using PresentedColours = std::array<Rgb, kPaletteSize>;

// Writes width x height palette indices (0..15, row by row). Returns false
// and sets error when the file cannot be written.
bool WriteIndexedPng(const std::string& path, const uint8_t* pixels, int width, int height,
                     const PresentedColours& palette, std::string& error);

// Writes width x height pixels of four bytes each (red, green, blue, alpha),
// row by row: pictures drawn from the game's images, such as its icon.
bool WriteRgbaPng(const std::string& path, const uint8_t* rgba, int width, int height,
                  std::string& error);

// The visual page of gfx with the colours it shows right now.
bool WriteVisualPagePng(const std::string& path, const GraphicsDevice& gfx, std::string& error);

}  // namespace molvex
