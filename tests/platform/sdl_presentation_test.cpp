#include <gtest/gtest.h>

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

}  // namespace
}  // namespace molvex
