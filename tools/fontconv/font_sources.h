#pragma once

// Readers for the two font formats the build converts: Hershey .jhf stroke
// fonts and PSF console bitmap fonts.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fontconv {

constexpr int kFirstCode = 32;
constexpr int kLastCode = 126;

struct HersheyGlyph {
  int left = 0;
  int right = 0;
  // Coordinates relative to the glyph's centre, y down; a stroke per vector.
  std::vector<std::vector<std::array<int, 2>>> strokes;
};

// The glyphs of a .jhf file in file order; throws std::runtime_error on bad input.
std::vector<HersheyGlyph> ReadHersheyFont(const std::string& path);

struct BitmapFont {
  int height = 0;
  // Rows of each code kFirstCode..kLastCode, bit 7 leftmost.
  std::vector<std::vector<uint8_t>> glyphs;
};

// Reads a (possibly gzipped) PSF1 font, finding each code's glyph through
// the font's Unicode table; throws std::runtime_error on bad input.
BitmapFont ReadPsfFont(const std::string& path);

}  // namespace fontconv
