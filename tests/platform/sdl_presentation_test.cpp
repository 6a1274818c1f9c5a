#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/sdl/letterbox.h"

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

}  // namespace
}  // namespace molvex
