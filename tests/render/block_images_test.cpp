#include "render/block_images.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/headless/png_writer.h"
#include "program.h"
#include "render/cell_drawing.h"
#include "render/open_display.h"
#include "support/png_reader.h"

namespace molvex {
namespace {

// Every block image of every colour in one picture: the colours 1..8 down,
// each a band of the five kinds (rows of 12 pixels), the orientations 0..4
// across (columns of 18). Kind 0 has orientation 0 only, the others 1..4;
// where there is no image the picture stays at index 0.
constexpr int kCellWidth = 18;
constexpr int kCellHeight = 12;
constexpr int kKinds = 5;
constexpr int kOrientations = 5;
constexpr int kPictureWidth = kOrientations * kCellWidth;
constexpr int kPictureHeight = 8 * kKinds * kCellHeight;

std::vector<uint8_t> PictureOfImages(const Program& program) {
  std::vector<uint8_t> picture(static_cast<std::size_t>(kPictureWidth * kPictureHeight), 0);
  for (int colour = 1; colour <= 8; ++colour) {
    for (int kind = 0; kind < kKinds; ++kind) {
      for (int orientation = 0; orientation < kOrientations; ++orientation) {
        const Image& image = program.display.images.blockImages[colour][kind][orientation];
        const int top = ((colour - 1) * kKinds + kind) * kCellHeight;
        for (int y = 0; y < std::min(image.height, kCellHeight); ++y) {
          for (int x = 0; x < std::min(image.width, kCellWidth); ++x) {
            picture[static_cast<std::size_t>((top + y) * kPictureWidth + orientation * kCellWidth +
                                             x)] = image.At(x, y);
          }
        }
      }
    }
  }
  return picture;
}

std::string Describe(const Image& image) {
  std::string text;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) text += "0123456789ABCDEF"[image.At(x, y) & 15];
    text += '\n';
  }
  return text;
}

class BlockImagesTest : public ::testing::Test {
 protected:
  BlockImagesTest() { OpenDisplay(program.display); }
  GraphicsDevice gfx;
  HeadlessPlatform platform{gfx};
  Program program{platform, gfx};
};

// The golden picture was checked by eye, and against the hand-drawn images
// below; a slip in the game's tables or its drawing order changes a pixel.
// A failing run leaves the picture it drew beside the test, to look at.
TEST_F(BlockImagesTest, EveryImageOfEveryColourMatchesTheGoldenPicture) {
  for (int colour = 1; colour <= 8; ++colour) {
    for (int kind = 0; kind < kKinds; ++kind) {
      for (int orientation = 0; orientation < kOrientations; ++orientation) {
        const bool exists = kind == 0 ? orientation == 0 : orientation > 0;
        const Image& image = program.display.images.blockImages[colour][kind][orientation];
        EXPECT_EQ(image.width, exists ? kCellWidth : 0) << colour << kind << orientation;
        EXPECT_EQ(image.height, exists ? kCellHeight : 0) << colour << kind << orientation;
      }
    }
  }
  const std::vector<uint8_t> drawn = PictureOfImages(program);
  const std::optional<IndexedPicture> golden =
      ReadIndexedPng(MOLVEX_TEST_SOURCE_DIR "/render/block_images.png");
  const bool same = golden && golden->width == kPictureWidth && golden->height == kPictureHeight &&
                    golden->pixels == drawn;
  if (same) return;
  std::string error;
  WriteIndexedPng("block_images.drawn.png", drawn.data(), kPictureWidth, kPictureHeight,
                  gfx.PresentedPalette(), error);
  ASSERT_TRUE(golden && golden->width == kPictureWidth && golden->height == kPictureHeight)
      << "no golden picture of the right size; the drawn picture is block_images.drawn.png in "
         "the test's directory";
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    if (drawn[i] == golden->pixels[i]) continue;
    const int x = static_cast<int>(i) % kPictureWidth;
    const int y = static_cast<int>(i) / kPictureWidth;
    ADD_FAILURE() << "first difference: colour " << y / (kKinds * kCellHeight) + 1 << " kind "
                  << y / kCellHeight % kKinds << " orientation " << x / kCellWidth << " pixel ("
                  << x % kCellWidth << ", " << y % kCellHeight << ") is " << int{drawn[i]}
                  << ", not " << int{golden->pixels[i]} << "; the drawn picture is "
                  << "block_images.drawn.png in the test's directory";
    return;
  }
}

TEST_F(BlockImagesTest, HandDrawnImagesOfColourOne) {
  // Written out pixel by pixel, not derived from any table.
  const std::string isolated =
      "A9999999999999999B\n"
      "AA99999999999999BB\n"
      "AAA111111111111BBB\n"
      "AAA111111111111BBB\n"
      "AAA111111111111BBB\n"
      "AAA111111111111BBB\n"
      "AAA111111111111BBB\n"
      "AAA111111111111BBB\n"
      "AAA111111111111BBB\n"
      "AAA111111111111BBB\n"
      "AAFFFFFFFFFFFFFFBB\n"
      "AFFFFFFFFFFFFFFFFB\n";
  EXPECT_EQ(Describe(program.display.images.blockImages[1][0][0]), isolated);
  // A tee joined left, up and right: only the bottom keeps its bevel, and the
  // top corners show the notches of the neighbours' sides.
  const std::string teeUp =
      "9AA111111111111BB9\n"
      "99A111111111111B99\n"
      "111111111111111111\n"
      "111111111111111111\n"
      "111111111111111111\n"
      "111111111111111111\n"
      "111111111111111111\n"
      "111111111111111111\n"
      "111111111111111111\n"
      "111111111111111111\n"
      "FFFFFFFFFFFFFFFFFF\n"
      "FFFFFFFFFFFFFFFFFF\n";
  EXPECT_EQ(Describe(program.display.images.blockImages[1][3][1]), teeUp);
}

TEST_F(BlockImagesTest, StraightImagesRepeatAndFramesHideTheirBottomBevel) {
  for (int colour = 1; colour <= 8; ++colour) {
    const auto& straight = program.display.images.blockImages[colour][4];
    EXPECT_EQ(straight[3].pixels, straight[1].pixels) << colour;
    EXPECT_EQ(straight[4].pixels, straight[2].pixels) << colour;
  }
  const Image& frame = program.display.images.blockImages[8][0][0];
  for (int x = 3; x <= 16; ++x) EXPECT_EQ(frame.At(x - 1, 11), 15);
  for (int x = 4; x <= 15; ++x) EXPECT_EQ(frame.At(x - 1, 10), 15);
}

TEST_F(BlockImagesTest, SpecialImages) {
  const Image& dot = program.display.images.dotImage;
  EXPECT_EQ(dot.width, 2);
  EXPECT_EQ(dot.height, 2);
  EXPECT_EQ(dot.pixels, std::vector<uint8_t>(4, 10));

  const Image& planet = program.display.images.planetImage;
  ASSERT_EQ(planet.width, 33);
  ASSERT_EQ(planet.height, 19);
  auto at = [&](int x, int y) { return int(planet.At(x, y)); };
  // The body and its rim lines.
  EXPECT_EQ(at(16, 10), 6);
  EXPECT_EQ(at(8, 6), 6);
  for (int x = 12; x <= 21; ++x) EXPECT_EQ(at(x, 4), 6) << x;
  for (int y = 8; y <= 13; ++y) EXPECT_EQ(at(6, y), 6) << y;
  for (int y = 10; y <= 13; ++y) EXPECT_EQ(at(27, y), 6) << y;
  // The ring: its short straight pieces and the ends of its long strokes.
  EXPECT_EQ(at(27, 7), 12);
  for (int x = 29; x <= 30; ++x) EXPECT_EQ(at(x, 6), 12) << x;
  for (int x = 28; x <= 32; ++x) EXPECT_EQ(at(x, 5), 14) << x;
  EXPECT_EQ(at(25, 6), 14);
  EXPECT_EQ(at(0, 18), 12);
  EXPECT_EQ(at(0, 17), 14);
  EXPECT_EQ(at(0, 16), 14);
  // Outside the planet everything stays at index 0.
  EXPECT_EQ(at(0, 0), 0);
  EXPECT_EQ(at(32, 18), 0);
  EXPECT_EQ(at(3, 3), 0);
}

TEST_F(BlockImagesTest, DisplayIsLeftWithPageZeroShownAndPageOneDrawn) {
  EXPECT_TRUE(platform.DisplayOpen());
  EXPECT_EQ(gfx.VisualPage(), 0);
  EXPECT_EQ(gfx.ActivePage(), 1);
  EXPECT_EQ(program.display.render.visiblePage, 0);
  // The scratch work happened out of sight.
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) ASSERT_EQ(gfx.PixelAt(0, x, y), 0);
  }
}

TEST(OpenDisplayFailure, PrintsTheMessageAndEndsWithStatusOne) {
  GraphicsDevice gfx;
  HeadlessPlatform platform{gfx};
  Program program{platform, gfx};
  platform.FailInitGraph("No display available");
  try {
    OpenDisplay(program.display);
    FAIL() << "OpenDisplay returned";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, 1);
  }
  EXPECT_EQ(platform.ConsoleText(), "No display available\n");
}

}  // namespace
}  // namespace molvex
