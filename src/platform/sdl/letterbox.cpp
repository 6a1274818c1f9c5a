#include "platform/sdl/letterbox.h"

namespace molvex {

PictureRect LetterboxRect(int outputWidth, int outputHeight) {
  PictureRect rect;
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

}  // namespace molvex
