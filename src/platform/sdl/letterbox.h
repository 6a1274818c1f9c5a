#pragma once

// Where the 4:3 picture goes in a window of any shape.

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

}  // namespace molvex
