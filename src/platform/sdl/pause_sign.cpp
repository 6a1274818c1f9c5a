/*
 * Paints the sign at its own small size and works out separately where it lands on the picture.
 * Fill, frame and letters go in that order into one array of rows, each over the last.
 */
#include "platform/sdl/pause_sign.h"

#include <algorithm>
#include <cstring>

#include "platform/bitmap_font.h"

namespace molvex {
namespace {

constexpr char kText[] = "Paused";
// Counted from the image's edge, so the one-pixel frame leaves 5 clear columns and 3 clear rows
// around the text cells.
constexpr int kPaddingX = 6;
constexpr int kPaddingY = 4;
constexpr uint32_t kFrame = 0xffffffffu;
constexpr uint32_t kFill = 0xff0000aau;
constexpr uint32_t kInk = 0xffffffffu;

}  // namespace

PauseSignImage DrawPauseSign() {
  const int textWidth = static_cast<int>(std::strlen(kText)) * kBitmapCellWidth;
  const int cellHeight = BitmapCellHeight();
  PauseSignImage sign;
  sign.width = textWidth + 2 * kPaddingX;
  sign.height = cellHeight + 2 * kPaddingY;
  sign.argb.assign(static_cast<size_t>(sign.width * sign.height), kFill);
  auto at = [&sign](int x, int y) -> uint32_t& {
    return sign.argb[static_cast<size_t>(y * sign.width + x)];
  };
  for (int x = 0; x < sign.width; ++x) at(x, 0) = at(x, sign.height - 1) = kFrame;
  for (int y = 0; y < sign.height; ++y) at(0, y) = at(sign.width - 1, y) = kFrame;
  for (int i = 0; kText[i] != '\0'; ++i) {
    const uint8_t* rows = BitmapGlyphRows(static_cast<unsigned char>(kText[i]));
    for (int y = 0; y < cellHeight; ++y) {
      for (int x = 0; x < kBitmapCellWidth; ++x) {
        // The top bit of a row byte is its leftmost pixel; clear bits keep the fill.
        if (rows[y] & (0x80 >> x)) at(kPaddingX + i * kBitmapCellWidth + x, kPaddingY + y) = kInk;
      }
    }
  }
  return sign;
}

// signWidth is a divisor and must not be 0. A sign 60 wide on a picture 640 wide gets min(3, 5) =
// 3, so 180 pixels; on one 100 wide min(1, 0) is 0, and the floor of 1 keeps the sign from
// vanishing.
PictureRect PauseSignRect(const PictureRect& picture, int signWidth, int signHeight) {
  // A fifth of the picture's width is plain to see without hiding the well.
  const int scale =
      std::max(1, std::min(picture.width / (5 * signWidth) + 1, picture.width / (2 * signWidth)));
  const int width = signWidth * scale;
  const int height = signHeight * scale;
  return {picture.x + (picture.width - width) / 2, picture.y + (picture.height - height) / 2, width,
          height};
}

}  // namespace molvex
