#pragma once

// The page's palette indices scaled into window pixels, one picture row at
// a time, as TwoStepTaps says.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/graphics.h"
#include "platform/present.h"
#include "platform/sdl/letterbox.h"

namespace molvex {

// One window pixel: page colours a and b of one row, mixed as across says,
// over c and d of the row below, mixed as down says.
uint32_t MixedPixel(const Rgb& a, const Rgb& b, const Rgb& c, const Rgb& d, const ScaleTap& across,
                    const ScaleTap& down, const PixelFormat& format);

class PictureScaler {
 public:
  // A picture of width x height window pixels showing the whole page.
  void Resize(int width, int height);
  // What picture row y shows of the page's rows.
  const ScaleTap& RowTap(int y) const { return rows[static_cast<std::size_t>(y)]; }
  // Window pixels from..to-1 of picture row y (counted from the picture's
  // left and top) into the same places of out: each the MixedPixel of its
  // taps.
  void ScaleRow(const uint8_t* page, int y, int from, int to,
                const std::array<Rgb, kPaletteSize>& palette, const PixelFormat& format,
                uint32_t* out) const;

 private:
  void ScaleMixedColumns(const uint8_t* upper, const uint8_t* lower, const ScaleTap& down, int from,
                         int to, const std::array<Rgb, kPaletteSize>& palette,
                         const PixelFormat& format, uint32_t* out) const;

  std::vector<ScaleTap> columns;
  std::vector<ScaleTap> rows;
  // No column mixes two page pixels: a window row then shows one colour, or
  // one mix of two, for each page pixel across.
  bool sharpColumns = false;
};

}  // namespace molvex
