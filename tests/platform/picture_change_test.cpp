/*
 * Compares DifferingArea's rectangle for two full-screen pictures, one byte per pixel, with a
 * table of expected areas. Each case copies the same zeroed picture and changes only its listed
 * pixels, so cases cannot affect each other.
 */
#include "platform/picture_change.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <utility>
#include <vector>

namespace molvex {
namespace {

struct Case {
  const char* what;
  std::vector<std::pair<int, int>> changed;  // (x, y)
  // Right and bottom are exclusive: pixel (639, 349) alone gives {639, 349, 640, 350}, and no
  // change gives an empty rectangle.
  PageRect expected;
};

TEST(DifferingArea, IsTheSmallestRectangleHoldingEveryChangedPixel) {
  const std::vector<Case> cases = {
      {"nothing changed", {}, {}},
      {"the top left pixel", {{0, 0}}, {0, 0, 1, 1}},
      {"the bottom right pixel", {{639, 349}}, {639, 349, 640, 350}},
      {"two far apart", {{600, 10}, {5, 300}}, {5, 10, 601, 301}},
      {"a row's ends", {{0, 100}, {639, 100}}, {0, 100, 640, 101}},
      {"a piece in the well", {{277, 57}, {348, 80}, {300, 70}}, {277, 57, 349, 81}},
  };
  const std::size_t size = static_cast<std::size_t>(kScreenWidth) * kScreenHeight;
  const std::vector<uint8_t> shown(size, 0);
  for (const Case& c : cases) {
    std::vector<uint8_t> next = shown;
    for (const auto& [x, y] : c.changed) {
      // Rows lie one after another, so (5, 300) is at 300 * kScreenWidth + 5.
      next[static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x)] = 12;
    }
    const PageRect area = DifferingArea(shown.data(), next.data());
    EXPECT_EQ(area, c.expected) << c.what << ": " << area.left << "," << area.top << " to "
                                << area.right << "," << area.bottom;
    EXPECT_EQ(area.Empty(), c.changed.empty()) << c.what;
  }
}

}  // namespace
}  // namespace molvex
