/*
 * Blends a page of palette indices into packed window colours, one picture row per call. Resize
 * must come first, as it builds the tap tables that ScaleRow indexes by picture column and row.
 * ScaleRow then takes one of two paths: with sharp columns it mixes only vertically and reuses the
 * colour along a run, otherwise ScaleMixedColumns mixes up to four page pixels.
 */
#include "platform/sdl/picture_scaler.h"

#include <algorithm>
#include <cstddef>

namespace molvex {

uint32_t MixedPixel(const Rgb& a, const Rgb& b, const Rgb& c, const Rgb& d, const ScaleTap& across,
                    const ScaleTap& down, const PixelFormat& format) {
  const auto mix = [&across, &down](int p, int q, int r, int t) {
    const int top = p * (256 - across.weight) + q * across.weight;
    const int bottom = r * (256 - across.weight) + t * across.weight;
    // The weights of each pass add up to 256, so the sum is scaled by 65536, and adding 32768
    // rounds to nearest. With across.weight 128 and down.weight 0, a 0 beside a 255 gives 32640 *
    // 256 + 32768 = 8388608, which shifts down to 128.
    return (top * (256 - down.weight) + bottom * down.weight + 32768) >> 16;
  };
  return PackColour(mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b),
                    format);
}

void PictureScaler::Resize(int width, int height) {
  // Each axis is rebuilt only when its own length changes; sharpColumns depends on the columns
  // alone, so it is refreshed with them.
  if (static_cast<int>(columns.size()) != width) {
    columns = TwoStepTaps(width, kScreenWidth);
    sharpColumns = std::all_of(columns.begin(), columns.end(),
                               [](const ScaleTap& tap) { return tap.weight == 0; });
  }
  if (static_cast<int>(rows.size()) != height) rows = TwoStepTaps(height, kScreenHeight);
}

void PictureScaler::ScaleRow(const uint8_t* page, int y, int from, int to,
                             const std::array<Rgb, kPaletteSize>& palette,
                             const PixelFormat& format, uint32_t* out) const {
  const ScaleTap& down = RowTap(y);
  const uint8_t* upper = page + down.first * kScreenWidth;
  const uint8_t* lower = page + down.second * kScreenWidth;
  if (!sharpColumns) {
    ScaleMixedColumns(upper, lower, down, from, to, palette, format, out);
    return;
  }
  // Every window pixel is the mix of one pair of colours, the same along a
  // run of equal page pixels: worked out once per run.
  int lastPair = -1;
  uint32_t colour = 0;
  for (int x = from; x < to; ++x) {
    const ScaleTap& across = columns[static_cast<std::size_t>(x)];
    const int above = upper[across.first] & 15;
    const int below = lower[across.first] & 15;
    // Four bits each, so 1 above 14 gives 30. A pair is never negative, so the starting -1 matches
    // none and the first pixel always works out a colour.
    const int pair = above << 4 | below;
    if (pair != lastPair) {
      lastPair = pair;
      const Rgb& a = palette[static_cast<std::size_t>(above)];
      const Rgb& c = palette[static_cast<std::size_t>(below)];
      // The across weight is 0 on this path, so each row's colour can stand in for its right-hand
      // neighbour too.
      colour = MixedPixel(a, a, c, c, across, down, format);
    }
    out[x] = colour;
  }
}

void PictureScaler::ScaleMixedColumns(const uint8_t* upper, const uint8_t* lower,
                                      const ScaleTap& down, int from, int to,
                                      const std::array<Rgb, kPaletteSize>& palette,
                                      const PixelFormat& format, uint32_t* out) const {
  // Four page pixels of one colour mix to that colour, whatever the weights.
  ScreenColours plain{};
  for (std::size_t i = 0; i < plain.size(); ++i) {
    plain[i] = PackColour(palette[i].r, palette[i].g, palette[i].b, format);
  }
  for (int x = from; x < to; ++x) {
    const ScaleTap& across = columns[static_cast<std::size_t>(x)];
    const int a = upper[across.first] & 15;
    const int b = upper[across.second] & 15;
    const int c = lower[across.first] & 15;
    const int d = lower[across.second] & 15;
    // Indices are compared, not colours: two entries of the same colour take the longer way to the
    // same result.
    if (a == b && a == c && a == d) {
      out[x] = plain[static_cast<std::size_t>(a)];
      continue;
    }
    out[x] = MixedPixel(palette[static_cast<std::size_t>(a)], palette[static_cast<std::size_t>(b)],
                        palette[static_cast<std::size_t>(c)], palette[static_cast<std::size_t>(d)],
                        across, down, format);
  }
}

}  // namespace molvex
