/*
 * Finds the bounding rectangle of the pixels that differ between two pages. Equal rows are skipped
 * by a fast whole-row comparison, and only differing rows are searched from both ends to widen the
 * rectangle.
 */
#include "platform/picture_change.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace molvex {
namespace {

// Eight bytes at a time: the browser's memcmp goes a byte at a time, and a
// flip compares a whole page.
bool RowsEqual(const uint8_t* before, const uint8_t* after) {
  static_assert(kScreenWidth % sizeof(uint64_t) == 0);
  for (int x = 0; x < kScreenWidth; x += static_cast<int>(sizeof(uint64_t))) {
    uint64_t a = 0;
    uint64_t b = 0;
    std::memcpy(&a, before + x, sizeof a);
    std::memcpy(&b, after + x, sizeof b);
    if (a != b) return false;
  }
  return true;
}

}  // namespace

PageRect DifferingArea(const uint8_t* shown, const uint8_t* next) {
  // Starts inside out, so the first differing row sets every edge through min and max.
  PageRect area{kScreenWidth, kScreenHeight, 0, 0};
  for (int y = 0; y < kScreenHeight; ++y) {
    const uint8_t* before = shown + static_cast<std::size_t>(y) * kScreenWidth;
    const uint8_t* after = next + static_cast<std::size_t>(y) * kScreenWidth;
    if (RowsEqual(before, after)) continue;
    // Neither scan needs a bound, because the row is known to differ. Differences at 5 and 9 give
    // left 5 and right 10, one past the last.
    int left = 0;
    while (before[left] == after[left]) ++left;
    int right = kScreenWidth;
    while (before[right - 1] == after[right - 1]) --right;
    area.left = std::min(area.left, left);
    area.right = std::max(area.right, right);
    area.top = std::min(area.top, y);
    area.bottom = y + 1;
  }
  return area.Empty() ? PageRect{} : area;
}

}  // namespace molvex
