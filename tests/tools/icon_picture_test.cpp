#include "icon_picture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>

namespace molvex {
namespace {

// The sizes a panel or a file list shows are drawn in whole pixels: no
// pixel half covered, no colour mixed from two, and the four pieces' cells
// as squares of the same size.
TEST(IconPicture, SmallSizesAreDrawnInWholePixels) {
  for (int size : {16, 22, 24, 32}) {
    const std::vector<uint8_t> rgba = DrawIcon(size);
    ASSERT_EQ(rgba.size(), static_cast<std::size_t>(size * size * 4)) << size;
    std::set<std::array<uint8_t, 3>> colours;
    int left = size, right = -1, top = size, bottom = -1;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const uint8_t* pixel = &rgba[static_cast<std::size_t>((y * size + x) * 4)];
        ASSERT_TRUE(pixel[3] == 0 || pixel[3] == 255)
            << size << " px: pixel " << x << "," << y << " has alpha " << int{pixel[3]};
        if (pixel[3] == 0) continue;
        colours.insert({pixel[0], pixel[1], pixel[2]});
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    // Four pieces, each in its face colour and the block images' two edges.
    EXPECT_GE(colours.size(), 4u) << size;
    EXPECT_LE(colours.size(), 6u) << size;
    const int width = right - left + 1;
    EXPECT_EQ(width, bottom - top + 1) << size;
    EXPECT_EQ(width % 4, 0) << size << " px: the cells are not whole pixels";
    EXPECT_EQ(left, size - 1 - right) << size << " px: not centred";
  }
}

}  // namespace
}  // namespace molvex
