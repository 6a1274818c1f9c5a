#include "platform/picture_change.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace molvex {

PageRect DifferingArea(const uint8_t* shown, const uint8_t* next) {
  PageRect area{kScreenWidth, kScreenHeight, 0, 0};
  for (int y = 0; y < kScreenHeight; ++y) {
    const uint8_t* before = shown + static_cast<std::size_t>(y) * kScreenWidth;
    const uint8_t* after = next + static_cast<std::size_t>(y) * kScreenWidth;
    if (std::memcmp(before, after, kScreenWidth) == 0) continue;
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
