#pragma once

// Where the 4:3 picture goes in a window of any shape, and how the page is
// scaled into it.

#include <vector>

namespace molvex {

struct PictureRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PictureRect&) const = default;
};

// The largest 4:3 rectangle centred in an output of this size; the bars
// left over on two sides are black.
PictureRect LetterboxRect(int outputWidth, int outputHeight);

// What one window pixel along a side of the picture shows: page pixel
// first, mixed with weight 256ths of page pixel second.
struct ScaleTap {
  int first = 0;
  int second = 0;
  int weight = 0;
  bool operator==(const ScaleTap&) const = default;
};

// The page's pageSize pixels along one side scaled to pictureSize window
// pixels in two steps: by the largest whole factor that fits, nearest
// neighbour, so every page pixel is equally wide; then linearly to the
// final size, which is less than one factor more. Only window pixels at the
// seam of two page pixels mix them, and where pictureSize is a whole
// multiple of pageSize none does.
std::vector<ScaleTap> TwoStepTaps(int pictureSize, int pageSize);

}  // namespace molvex
