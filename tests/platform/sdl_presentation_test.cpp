#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/sdl/letterbox.h"
#include "platform/sdl/picture_scaler.h"

namespace molvex {
namespace {

TEST(LetterboxRect, CentresTheLargestFourByThreePicture) {
  struct Case {
    int width, height;
    PictureRect picture;
  };
  const std::vector<Case> cases = {
      {1280, 960, {0, 0, 1280, 960}},      // the default window: no bars
      {1920, 1080, {240, 0, 1440, 1080}},  // wide: bars left and right
      {800, 900, {0, 150, 800, 600}},      // tall: bars above and below
      {641, 480, {0, 0, 640, 480}},        // odd pixel left over on the right
      {1, 1, {0, 0, 1, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LetterboxRect(c.width, c.height), c.picture) << c.width << "x" << c.height;
  }
}

// Each page pixel covers the same whole number of pixels of the first step;
// the second step mixes only two neighbours, at their seam.
TEST(TwoStepTaps, EveryPagePixelEquallyWideAndSharpAtWholeMultiples) {
  struct Case {
    int picture, page;
    bool sharp;
  };
  const Case cases[] = {
      {1280, 640, true},   // the default window across
      {1920, 640, true},   // three times
      {960, 350, false},   // the default window down: twice, then 960/700
      {1440, 640, false},  // between two and three
      {933, 640, false},   // less than twice
      {480, 640, false},   // smaller than the page: smoothed down
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.picture) + " from " + std::to_string(c.page));
    const std::vector<ScaleTap> taps = TwoStepTaps(c.picture, c.page);
    ASSERT_EQ(static_cast<int>(taps.size()), c.picture);
    int mixed = 0;
    std::vector<int> sharpCount(static_cast<std::size_t>(c.page), 0);
    for (int w = 0; w < c.picture; ++w) {
      const ScaleTap& tap = taps[static_cast<std::size_t>(w)];
      ASSERT_GE(tap.first, 0);
      ASSERT_LT(tap.second, c.page);
      if (w > 0) {
        EXPECT_GE(tap.first, taps[static_cast<std::size_t>(w - 1)].first);
      }
      if (tap.weight == 0) {
        EXPECT_EQ(tap.second, tap.first);
        ++sharpCount[static_cast<std::size_t>(tap.first)];
      } else {
        EXPECT_EQ(tap.second, tap.first + 1);
        EXPECT_LT(tap.weight, 256);
        ++mixed;
      }
    }
    if (c.sharp) {
      EXPECT_EQ(mixed, 0);
      for (int count : sharpCount) {
        EXPECT_EQ(count, c.picture / c.page);
      }
    } else {
      EXPECT_GT(mixed, 0);
    }
    // Where the first step is at least twice the page, every page pixel has
    // window pixels of exactly its colour, as many give or take one.
    if (c.picture >= 2 * c.page) {
      const auto [fewest, most] = std::minmax_element(sharpCount.begin(), sharpCount.end());
      EXPECT_GE(*fewest, 1);
      EXPECT_LE(*most - *fewest, 1);
    }
  }
}

TEST(MixedPixel, RoundsTheTwoStepMixToNearest) {
  const Rgb black{0, 0, 0};
  const Rgb white{255, 255, 255};
  const Rgb red{170, 0, 0};
  const ScaleTap sharp{0, 0, 0};
  const ScaleTap half{0, 1, 128};
  const ScaleTap quarter{0, 1, 64};
  struct Case {
    Rgb a, b, c, d;
    ScaleTap across, down;
    uint32_t pixel;
  };
  const Case cases[] = {
      {red, white, black, white, sharp, sharp, 0xFFAA0000u},   // only a counts
      {black, white, black, white, half, sharp, 0xFF808080u},  // 127.5 rounds up
      {white, white, black, black, sharp, quarter, 0xFFBFBFBFu},
      {red, black, black, black, half, half, 0xFF2B0000u},  // 42.5 of 170
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MixedPixel(c.a, c.b, c.c, c.d, c.across, c.down, kArgbFormat), c.pixel)
        << std::hex << c.pixel;
  }
}

// Whatever the shortcuts taken along a row, every window pixel is the mix
// its taps name, and only the asked-for part of the row is written.
TEST(PictureScaler, EveryPixelIsTheMixOfItsTaps) {
  std::mt19937 random(7);
  std::vector<uint8_t> page(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
  // Runs of one colour, as drawings have, and index bits above the palette's.
  for (std::size_t i = 0; i < page.size();) {
    const auto colour = static_cast<uint8_t>(random() % 48);
    for (std::size_t run = 1 + random() % 9; run > 0 && i < page.size(); --run) page[i++] = colour;
  }
  std::array<Rgb, kPaletteSize> palette{};
  for (Rgb& colour : palette) {
    colour = {static_cast<uint8_t>(random()), static_cast<uint8_t>(random()),
              static_cast<uint8_t>(random())};
  }
  const PixelFormat format{0, 8, 16, 0xFF000000u};
  struct Case {
    int width, height, from, to;
  };
  const Case cases[] = {
      {1280, 960, 0, 1280},   // the default window
      {1920, 1440, 5, 1001},  // three times across, part of the row
      {1440, 1080, 0, 1440},  // columns mixed too
      {640, 480, 17, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    PictureScaler scaler;
    scaler.Resize(c.width, c.height);
    const std::vector<ScaleTap> columns = TwoStepTaps(c.width, kScreenWidth);
    const std::vector<ScaleTap> rows = TwoStepTaps(c.height, kScreenHeight);
    std::vector<uint32_t> out(static_cast<std::size_t>(c.width));
    for (int y = 0; y < c.height; ++y) {
      std::fill(out.begin(), out.end(), 0u);
      scaler.ScaleRow(page.data(), y, c.from, c.to, palette, format, out.data());
      const ScaleTap& down = rows[static_cast<std::size_t>(y)];
      EXPECT_EQ(scaler.RowTap(y), down);
      const auto at = [&page](int row, int column) {
        return page[static_cast<std::size_t>(row * kScreenWidth + column)] & 15;
      };
      int wrong = 0;
      for (int x = 0; x < c.width; ++x) {
        const ScaleTap& across = columns[static_cast<std::size_t>(x)];
        uint32_t expected = 0;
        if (x >= c.from && x < c.to) {
          expected = MixedPixel(palette[at(down.first, across.first)],
                                palette[at(down.first, across.second)],
                                palette[at(down.second, across.first)],
                                palette[at(down.second, across.second)], across, down, format);
        }
        wrong += out[static_cast<std::size_t>(x)] != expected;
      }
      ASSERT_EQ(wrong, 0) << "row " << y;
    }
  }
}

}  // namespace
}  // namespace molvex
