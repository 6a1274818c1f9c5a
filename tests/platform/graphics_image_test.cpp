/*
 * Checks image copying, the palette and the conversion of a page to 32-bit screen colours. A page
 * pixel holds an index, the index shows a hardware colour number, and SetRGBPalette changes that
 * number's red, green and blue levels, which run from 0 to 63. PackPalette turns the current
 * palette into one packed word per index, and ConvertPageArea looks each pixel up in that table,
 * so the table has to be packed after the palette is changed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/graphics.h"
#include "platform/present.h"

namespace molvex {
namespace {

// Returns a copy that later drawing cannot alter, relying on the page's pixels lying in one
// continuous block.
std::vector<uint8_t> PageCopy(const GraphicsDevice& gfx, int page) {
  return {gfx.PagePixels(page), gfx.PagePixels(page) + kScreenWidth * kScreenHeight};
}

void PaintStripes(GraphicsDevice& gfx) {
  for (int y = 0; y < kScreenHeight; ++y) {
    // Neighbours in a row differ by 7 and neighbours in a column by 1, modulo 16, so an image
    // placed one pixel off in either direction does not match.
    for (int x = 0; x < kScreenWidth; ++x) gfx.PutPixel(x, y, (x * 7 + y) % 16);
  }
}

TEST(GraphicsImage, GetThenPutIsAnExactRoundTrip) {
  GraphicsDevice gfx;
  PaintStripes(gfx);
  Image cell;
  // Both corners are included: columns 1 to 18 and rows 1 to 12 give 18 by 12 pixels.
  gfx.GetImage(1, 1, 18, 12, cell);
  ASSERT_EQ(cell.width, 18);
  ASSERT_EQ(cell.height, 12);
  EXPECT_EQ(cell.pixels[0], gfx.PixelAt(0, 1, 1));
  // Pixels are stored row by row, so the last one is at 11 * 18 + 17 = 215.
  EXPECT_EQ(cell.pixels[11 * 18 + 17], gfx.PixelAt(0, 18, 12));

  gfx.SetActivePage(1);
  gfx.PutImage(187, 45, cell, CopyPut);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 18; ++x)
      ASSERT_EQ(gfx.PixelAt(1, 187 + x, 45 + y), gfx.PixelAt(0, 1 + x, 1 + y));
  }
  // The image covers x 187 to 204 and y 45 to 56; this pixel and the next lie just outside it and
  // must stay blank.
  EXPECT_EQ(gfx.PixelAt(1, 186, 45), 0);
  EXPECT_EQ(gfx.PixelAt(1, 205, 57), 0);
}

TEST(GraphicsImage, XorPutTwiceLeavesThePageUnchanged) {
  GraphicsDevice gfx;
  PaintStripes(gfx);
  Image dot;
  dot.width = dot.height = 2;
  dot.pixels = {10, 10, 10, 10};
  const std::vector<uint8_t> before = PageCopy(gfx, 0);
  gfx.PutImage(100, 50, dot, XORPut);
  // The stripe here is 758 % 16 = 6, and 6 ^ 10 gives 12; a second XOR with 10 brings back 6.
  EXPECT_EQ(gfx.PixelAt(0, 101, 51), ((101 * 7 + 51) % 16) ^ 10);
  gfx.PutImage(100, 50, dot, XORPut);
  EXPECT_EQ(PageCopy(gfx, 0), before);
}

TEST(GraphicsImage, PutIsClippedToThePage) {
  struct Case {
    // The expected count is visible columns times visible rows: at (-2, 0) two columns of four
    // rows remain, which is 8, and at (300, -3) one row of four pixels.
    int x, y, expectedLit;
  };
  // A 4x4 image of index 9 at places on, partly off and wholly off the page.
  const Case cases[] = {{10, 10, 16}, {-5, -5, 0}, {-2, 0, 8},   {638, 348, 4},
                        {640, 0, 0},  {0, 350, 0}, {-4, 100, 0}, {300, -3, 4}};
  Image image;
  image.width = image.height = 4;
  image.pixels.assign(16, 9);
  for (const Case& c : cases) {
    GraphicsDevice gfx;
    gfx.PutImage(c.x, c.y, image, CopyPut);
    int lit = 0;
    for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) lit += gfx.PagePixels(0)[i] != 0;
    EXPECT_EQ(lit, c.expectedLit) << c.x << "," << c.y;
  }
}

TEST(GraphicsImage, GetBeyondThePageReadsIndexZero) {
  GraphicsDevice gfx;
  gfx.SetFillStyle(SolidFill, 5);
  gfx.Bar(0, 0, kScreenWidth, kScreenHeight);
  Image image;
  // Of these four pixels only (0, 0) is on the page, so only the last value is 5. As the whole
  // page holds 5, a read that wrapped into a neighbouring row would show up.
  gfx.GetImage(-1, -1, 0, 0, image);
  EXPECT_EQ(image.pixels, (std::vector<uint8_t>{0, 0, 0, 5}));
}

struct PaletteCase {
  int index;
  Rgb colour;
};

TEST(GraphicsPalette, StartsWithTheEgaColoursOfEachIndexsHardwareNumber) {
  // Index 6 is brown: its green level is 21, where the pattern of the other dark colours would
  // give 42.
  const PaletteCase cases[] = {{0, {0, 0, 0}},     {1, {0, 0, 42}},    {2, {0, 42, 0}},
                               {4, {42, 0, 0}},    {5, {42, 0, 42}},   {6, {42, 21, 0}},
                               {7, {42, 42, 42}},  {8, {21, 21, 21}},  {9, {21, 21, 63}},
                               {12, {63, 21, 21}}, {14, {63, 63, 21}}, {15, {63, 63, 63}}};
  GraphicsDevice gfx;
  for (const PaletteCase& c : cases) EXPECT_EQ(gfx.PaletteColour(c.index), c.colour) << c.index;
}

TEST(GraphicsPalette, SetRgbPaletteAddressesHardwareNumbers) {
  GraphicsDevice gfx;
  const uint64_t version = gfx.PaletteVersion();
  gfx.SetRGBPalette(6, 1, 2, 3);  // no index shows hardware colour 6
  EXPECT_EQ(gfx.PaletteColour(6), (Rgb{42, 21, 0}));
  // Index 6 shows number 20 and index 8 shows number 56, while index 3 shows number 3, so a caller
  // must pass the hardware number of the index it wants to change.
  gfx.SetRGBPalette(20, 10, 20, 30);
  EXPECT_EQ(gfx.PaletteColour(6), (Rgb{10, 20, 30}));
  gfx.SetRGBPalette(56, 4, 5, 6);
  EXPECT_EQ(gfx.PaletteColour(8), (Rgb{4, 5, 6}));
  gfx.SetRGBPalette(3, 7, 8, 9);
  EXPECT_EQ(gfx.PaletteColour(3), (Rgb{7, 8, 9}));
  EXPECT_GT(gfx.PaletteVersion(), version);
  const uint64_t changed = gfx.PaletteVersion();
  gfx.SetRGBPalette(3, 7, 8, 9);
  EXPECT_EQ(gfx.PaletteVersion(), changed) << "the same colour again changes nothing";
}

TEST(GraphicsPalette, PresentedColourScalesToEightBitsRounded) {
  // x * 255 / 63 rounded to the nearest whole number.
  const std::pair<int, int> cases[] = {{0, 0},    {1, 4},    {21, 85},  {31, 125},
                                       {32, 130}, {42, 170}, {62, 251}, {63, 255}};
  GraphicsDevice gfx;
  for (auto [level, expected] : cases) {
    // Blue gets the complementary level, so each case tests both ends of the scale. Level 32 gives
    // 129.5 and must round up to 130, while blue at 31 gives 125, and the two add up to 255.
    gfx.SetRGBPalette(1, level, 0, 63 - level);
    const Rgb shown = gfx.PresentedColour(1);
    EXPECT_EQ(shown.r, expected) << level;
    EXPECT_EQ(shown.b, 255 - expected) << level;
  }
}

TEST(GraphicsPresent, ConvertsAPageAreaThroughThePaletteInTheScreensFormat) {
  GraphicsDevice gfx;
  gfx.SetActivePage(1);
  gfx.PutPixel(0, 0, 6);
  gfx.PutPixel(639, 349, 15);
  gfx.PutPixel(300, 200, 6);
  gfx.SetRGBPalette(63, 63, 0, 32);
  // Brown is 42,21,0 (170,85,0 on screen); number 63 as set: 255,0,130.
  const ScreenColours argb = PackPalette(gfx, kArgbFormat);
  EXPECT_EQ(argb[6], 0xFFAA5500u);
  EXPECT_EQ(argb[15], 0xFFFF0082u);
  const ScreenColours rgbaBytes = PackPalette(gfx, kRgbaBytesFormat);
  // In this format red sits in the lowest byte, so the 0xAA and 0x55 of brown appear in the
  // reverse order from the ARGB word.
  EXPECT_EQ(rgbaBytes[6], 0xFF0055AAu);
  EXPECT_EQ(rgbaBytes[15], 0xFF8200FFu);

  // The packed colours checked here have 0xFF in their top byte, so the filler 7 cannot be
  // mistaken for a converted pixel.
  std::vector<uint32_t> picture(kScreenWidth * kScreenHeight, 7);
  ConvertPageArea(gfx, 1, PageRect::Whole(), argb, picture.data());
  EXPECT_EQ(picture[0], 0xFFAA5500u);
  EXPECT_EQ(picture[1], 0xFF000000u);
  EXPECT_EQ(picture.back(), 0xFFFF0082u);
  // Only the area is written: the rest keeps what was there.
  std::vector<uint32_t> part(kScreenWidth * kScreenHeight, 7);
  // Right and bottom are exclusive: this area is the two pixels (300, 200) and (301, 200), which
  // is why the count below is two short of the page.
  ConvertPageArea(gfx, 1, {300, 200, 302, 201}, argb, part.data());
  EXPECT_EQ(part[200 * kScreenWidth + 300], 0xFFAA5500u);
  EXPECT_EQ(part[200 * kScreenWidth + 301], 0xFF000000u);
  EXPECT_EQ(std::count(part.begin(), part.end(), 7u), kScreenWidth * kScreenHeight - 2);
}

}  // namespace
}  // namespace molvex
