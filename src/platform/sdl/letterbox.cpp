/*
 * Fits a 4:3 picture into a window and tabulates, for one side of it, which page pixels each
 * window pixel blends, in integers throughout.
 */
#include "platform/sdl/letterbox.h"

#include <cstddef>
#include <cstdint>

namespace molvex {

PictureRect LetterboxRect(int outputWidth, int outputHeight) {
  PictureRect rect;
  // Cross products compare the shapes without fractions: 1920 x 1080 gives 5760 > 4320, so the
  // height limits and the picture is 1440 wide at x 240.
  if (outputWidth * 3 > outputHeight * 4) {
    rect.height = outputHeight;
    rect.width = outputHeight * 4 / 3;
  } else {
    rect.width = outputWidth;
    rect.height = outputWidth * 3 / 4;
  }
  rect.x = (outputWidth - rect.width) / 2;
  rect.y = (outputHeight - rect.height) / 2;
  return rect;
}

std::vector<ScaleTap> TwoStepTaps(int pictureSize, int pageSize) {
  std::vector<ScaleTap> taps(static_cast<std::size_t>(pictureSize > 0 ? pictureSize : 0));
  if (pageSize <= 0) return taps;
  const int factor = pictureSize >= pageSize ? pictureSize / pageSize : 1;
  const int64_t between = int64_t{pageSize} * factor;
  const int64_t unit = 2 * int64_t{pictureSize};
  for (int w = 0; w < pictureSize; ++w) {
    // The window pixel's centre on the whole-factor picture, in units of
    // 1 / (2 * pictureSize) of its pixels, less half a pixel.
    const int64_t at = (2 * int64_t{w} + 1) * between - pictureSize;
    const int64_t pixel = at < 0 ? 0 : at / unit;
    const int64_t next = pixel + 1 < between ? pixel + 1 : pixel;
    ScaleTap& tap = taps[static_cast<std::size_t>(w)];
    tap.first = static_cast<int>(pixel / factor);
    tap.second = static_cast<int>(next / factor);
    // For two page pixels on five window pixels, factor is 2, between 4 and unit 10. At w = 2, at
    // is 15, so pixels 1 and 2 fall in page pixels 0 and 1, and the weight is 5 * 256 / 10 = 128.
    tap.weight = at < 0 || tap.first == tap.second ? 0 : static_cast<int>((at % unit) * 256 / unit);
    if (tap.weight == 0) tap.second = tap.first;
  }
  return taps;
}

}  // namespace molvex
