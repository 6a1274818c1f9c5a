#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/letterbox.h"
#include "platform/sdl/pause_sign.h"

namespace molvex {
namespace {

TEST(PauseSign, FramedTextInTheFontWithSharpWholeNumberScaling) {
  const PauseSignImage sign = DrawPauseSign();
  ASSERT_EQ(sign.argb.size(), static_cast<size_t>(sign.width * sign.height));
  // Six 8-pixel glyphs and their margins; a white frame all round.
  EXPECT_EQ(sign.width, 6 * 8 + 12);
  const uint32_t frame = sign.argb[0];
  for (int x = 0; x < sign.width; ++x) {
    EXPECT_EQ(sign.argb[static_cast<size_t>(x)], frame);
    EXPECT_EQ(sign.argb[static_cast<size_t>((sign.height - 1) * sign.width + x)], frame);
  }
  // Ink and fill inside; every pixel opaque.
  long ink = 0;
  for (uint32_t pixel : sign.argb) {
    EXPECT_EQ(pixel >> 24, 0xffu);
    ink += pixel == frame;
  }
  EXPECT_GT(ink, 2 * (sign.width + sign.height) + 50) << "no text inside the frame";

  struct Case {
    PictureRect picture;
    PictureRect sign;
  };
  const std::vector<Case> cases = {
      {{0, 0, 1280, 960}, {490, 440, 300, 80}},     // the default window: scale 5
      {{0, 0, 640, 480}, {230, 216, 180, 48}},      // the smallest window: scale 3
      {{240, 0, 1440, 1080}, {810, 500, 300, 80}},  // wide: centred on the picture
      {{0, 0, 100, 75}, {20, 29, 60, 16}},          // never below one
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PauseSignRect(c.picture, sign.width, sign.height), c.sign) << c.picture.width;
  }
}

}  // namespace
}  // namespace molvex
