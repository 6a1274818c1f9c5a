/*
 * Checks the writer of 16-colour PNG files by reading its pictures back and comparing size,
 * palette and every pixel, and checks that it reports what it refuses. The last test goes through
 * the fixture's screenshot, which has to take the visual page together with its changed palette.
 */
#include <gtest/gtest.h>

#include "platform/headless/png_writer.h"
#include "support/png_reader.h"
#include "support/test_program.h"

namespace molvex {
namespace {

TEST(WriteIndexedPng, KeepsEveryIndexAndTheSixteenColours) {
  TestProgram t;
  std::vector<uint8_t> pixels(kScreenWidth * kScreenHeight);
  // 640 * 7 is a multiple of 16, so without the i / 640 term all rows of 640 would be alike, and a
  // skipped or repeated row would go unnoticed.
  for (std::size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = static_cast<uint8_t>((i * 7 + i / 640) % 16);
  PresentedColours palette;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    palette[i] = Rgb{static_cast<uint8_t>(i * 16), static_cast<uint8_t>(255 - i), 7};
  }
  const std::string path = t.Directory() + "/page.png";
  std::string error;
  ASSERT_TRUE(WriteIndexedPng(path, pixels.data(), kScreenWidth, kScreenHeight, palette, error))
      << error;

  const auto picture = ReadIndexedPng(path);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, kScreenWidth);
  EXPECT_EQ(picture->height, kScreenHeight);
  EXPECT_EQ(picture->bitDepth, 4);
  EXPECT_EQ(picture->palette, std::vector<Rgb>(palette.begin(), palette.end()));
  EXPECT_EQ(picture->pixels, pixels);
}

TEST(WriteIndexedPng, RefusesBadIndicesAndUnwritablePaths) {
  TestProgram t;
  PresentedColours palette{};
  std::vector<uint8_t> pixels(4, 0);
  std::string error;
  EXPECT_TRUE(WriteIndexedPng(t.Directory() + "/ok.png", pixels.data(), 2, 2, palette, error));
  // Indices run from 0 to 15, so 16 is the smallest bad one. It sits in the last pixel, so a check
  // that stops early would miss it.
  pixels[3] = 16;
  EXPECT_FALSE(WriteIndexedPng(t.Directory() + "/bad.png", pixels.data(), 2, 2, palette, error));
  EXPECT_NE(error.find("not a palette index"), std::string::npos);
  pixels[3] = 0;
  EXPECT_FALSE(
      WriteIndexedPng(t.Directory() + "/no/such/dir.png", pixels.data(), 2, 2, palette, error));
  EXPECT_NE(error.find("no/such/dir.png"), std::string::npos);
}

TEST(WriteVisualPagePng, WritesTheShownPageInItsColours) {
  TestProgram t;
  t.gfx.SetGraphMode();
  t.gfx.SetActivePage(1);
  t.gfx.SetColor(14);
  t.gfx.PutPixel(639, 349, 14);
  t.gfx.SetVisualPage(1);
  t.gfx.SetRGBPalette(HardwareColourOfIndex(14), 63, 0, 63);
  const std::string path = t.Directory() + "/shot.png";
  t.SaveScreenshot(path);
  const auto picture = ReadIndexedPng(path);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->At(639, 349), 14);
  EXPECT_EQ(picture->At(0, 0), 0);
  EXPECT_EQ(picture->palette[14], (Rgb{255, 0, 255}));
}

}  // namespace
}  // namespace molvex
