/*
 * Runs the About screen on a simulated machine and reads its pixels back to check the text, the
 * frame and the handling of keys. The fixture opens the display and sets the start palette before
 * ShowAbout runs. RunFor gives the screen a limited time and tells whether it returned, so one
 * test expects false, still waiting for a key, and the other true.
 */
#include "screens/about.h"

#include <gtest/gtest.h>

#include <set>

#include "render/block_images.h"
#include "render/colour_schemes.h"
#include "render/open_display.h"
#include "render/palette.h"
#include "support/test_program.h"

namespace molvex {
namespace {

class AboutTest : public ::testing::Test {
 protected:
  AboutTest() {
    OpenDisplay(test.program.display);
    SetStartPalette(test.program.gfx);
  }

  // Leaves out colour 0, so a row with nothing drawn between the frame's sides gives an empty set.
  std::set<int> RowColours(int page, int y) const {
    std::set<int> colours;
    for (int x = 139; x < 484; ++x) {
      if (const int colour = test.gfx.PixelAt(page, x, y)) colours.insert(colour);
    }
    return colours;
  }

  TestProgram test;
};

TEST_F(AboutTest, SixLinesInTheirColoursInsideTheFrame) {
  EXPECT_FALSE(test.RunFor(1000, ShowAbout));
  EXPECT_EQ(test.program.screen, Screen::About);
  const int shown = test.gfx.VisualPage();
  const int ys[6] = {110, 135, 160, 185, 210, 235};
  const int colours[6] = {12, 12, 7, 12, 7, 12};
  for (int line = 0; line < 6; ++line) {
    EXPECT_EQ(RowColours(shown, ys[line]), std::set<int>{colours[line]}) << ys[line];
  }
  // Nothing spills onto the frame or out of it.
  for (int y = 48; y < 306; ++y) {
    EXPECT_EQ(test.gfx.PixelAt(shown, 138, y), 14);
    EXPECT_EQ(test.gfx.PixelAt(shown, 484, y), 14);
    EXPECT_EQ(test.gfx.PixelAt(shown, 137, y), 0);
    EXPECT_EQ(test.gfx.PixelAt(shown, 485, y), 0);
  }
}

TEST_F(AboutTest, KeysTypedBeforeAreThrownAwayThenOneKeyLeaves) {
  test.QueueScript("\"abc\" +400 Space Down");
  ASSERT_TRUE(test.RunFor(2000, ShowAbout));
  EXPECT_GE(test.NowMs(), 400u);
  // Space left the screen, so the two bytes of Down are still waiting.
  EXPECT_EQ(test.platform.PendingKeyBytes(), 2);
  const int shown = test.gfx.VisualPage();
  EXPECT_EQ(test.gfx.PixelAt(shown, 138, 47), 14);
  for (int y = 48; y < 306; ++y) EXPECT_EQ(RowColours(shown, y), std::set<int>{}) << y;
}

}  // namespace
}  // namespace molvex
