#pragma once

// Reads back the indexed PNG files the runner and the fixture write.

#include <optional>
#include <string>
#include <vector>

#include "platform/graphics.h"

namespace molvex {

struct IndexedPicture {
  int width = 0;
  int height = 0;
  int bitDepth = 0;  // as stored in the file
  std::vector<Rgb> palette;
  std::vector<uint8_t> pixels;  // one palette index per byte, row by row
  uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Empty when the file is missing, not a PNG, or not a palette image.
std::optional<IndexedPicture> ReadIndexedPng(const std::string& path);

}  // namespace molvex
