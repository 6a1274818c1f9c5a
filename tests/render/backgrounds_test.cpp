/*
 * Draws a background for each mix of game type, backdrop and pattern, and works out separately
 * what both graphics pages must hold. The test copies the random generator before drawing and
 * replays the draws on the copy, so star places, line ends and circle radii are predicted. The
 * replays must follow the order of the real draws, because each one moves the copy on. One last
 * draw from both generators shows that they stayed in step, and then the saved tiles are compared
 * with the hidden page.
 */
#include "render/backgrounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "play/play_world.h"

namespace molvex {
namespace {

using test::PlayWorld;
using test::Tiles;

struct BackgroundCase {
  int gameType;
  int backgroundType;
  int pattern;
};

// Builds the readable test name from the three values; {1, 0, 3} gives ExtendedOpenMoire. The
// pattern is used as an array index, so it must stay within 0..3.
std::string CaseName(const testing::TestParamInfo<BackgroundCase>& info) {
  static const char* const kPatterns[] = {"None", "Lines", "Circles", "Moire"};
  return std::string(info.param.gameType == 0 ? "Standard" : "Extended") +
         (info.param.backgroundType == 0 ? "Open" : "Closed") + kPatterns[info.param.pattern];
}

class Backgrounds : public ::testing::TestWithParam<BackgroundCase> {};

// The stars are drawn from the same random draws on both pages; the shown
// page gets nothing else. The hidden page gets the well's backdrop and
// pattern inside the well area, and the saved tiles are copies of it. The
// draws come in the order stars (x, y, colour), then the pattern.
TEST_P(Backgrounds, StarsBackdropPatternAndTiles) {
  const BackgroundCase param = GetParam();
  PlayWorld world(param.gameType, HeadlessPlatform::kNoonMs, Tiles::NotYet);
  Program& program = world.program;
  GraphicsDevice& gfx = world.gfx;
  program.settings.backgroundType = static_cast<int8_t>(param.backgroundType);
  program.settings.backgroundPattern = static_cast<int8_t>(param.pattern);
  const int left = program.layout.leftColumn * 18 + 184;
  const int right = program.layout.rightColumn * 18 + 205;
  // The copy has to be taken before DrawBackground advances the generator, or the replay would
  // start at the wrong draw.
  Random model = program.random;
  DrawBackground(program.display, program.layout, program.settings, program.random);

  std::vector<uint8_t> stars(kScreenWidth * kScreenHeight, 0);
  for (int i = 0; i < 1200; ++i) {
    const int x = model.Below(630);
    const int y = model.Below(kScreenHeight);
    // A later star on the same pixel replaces an earlier one, so the stars are replayed in order.
    // A draw of 3 gives colour 15, any other gives 9.
    stars[static_cast<std::size_t>(y * kScreenWidth + x)] = model.Below(4) == 3 ? 15 : 9;
  }
  const int shown = program.display.render.visiblePage;
  const int hidden = 1 - shown;
  ASSERT_EQ(gfx.ActivePage(), hidden);
  EXPECT_EQ(test::PagePixels(gfx, shown, 0, 0, kScreenWidth, kScreenHeight), stars);

  auto inWell = [&](int x, int y) { return x >= left && x <= right && y >= 56 && y <= 297; };
  std::set<uint8_t> patternColours;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      // A closed backdrop hides the stars inside the well, an open one leaves them visible.
      // Whatever differs from this base is counted as pattern.
      const uint8_t base = inWell(x, y) && param.backgroundType == 1
                               ? 15
                               : stars[static_cast<std::size_t>(y * kScreenWidth + x)];
      const uint8_t pixel = gfx.PixelAt(hidden, x, y);
      if (pixel == base) continue;
      // Circles at the edge of the grid and the ends of some strands reach
      // past the well area, but never past the frame that covers its edge.
      const int frameLeft = (program.layout.leftColumn - 1) * 18 + 187;
      const int frameRight = (program.layout.rightColumn + 1) * 18 + 204;
      ASSERT_TRUE(x >= frameLeft && x <= frameRight && y >= 45 && y <= 308) << x << "," << y;
      patternColours.insert(pixel);
    }
  }
  const std::set<uint8_t> allowed =
      param.pattern == 3 ? std::set<uint8_t>{14} : std::set<uint8_t>{12, 13, 14};
  if (param.pattern == 0) {
    EXPECT_TRUE(patternColours.empty());
  } else {
    EXPECT_FALSE(patternColours.empty());
    for (uint8_t colour : patternColours) EXPECT_TRUE(allowed.count(colour)) << int{colour};
  }

  // Accepts any of the pattern's colours, since a later line or circle may have crossed the point
  // in another one.
  auto isPattern = [&](int x, int y) { return allowed.count(gfx.PixelAt(hidden, x, y)) > 0; };
  if (param.pattern == 1) {
    const int width = (program.layout.rightColumn - program.layout.leftColumn + 1) * 18 + 1;
    for (int i = 0; i < 100; ++i) {
      // The value is not needed, but the draw keeps the copy in step. The draw after it picks the
      // direction: 0 runs from top to bottom, 1 from side to side.
      model.Below(3);
      if (model.Below(2) == 0) {
        const int x1 = model.Below(width) + left;
        const int x2 = model.Below(width) + left;
        EXPECT_TRUE(isPattern(x1, 56) && isPattern(x2, 297)) << "line " << i;
      } else {
        const int y1 = model.Below(241) + 56;
        const int y2 = model.Below(241) + 56;
        EXPECT_TRUE(isPattern(left, y1) && isPattern(right, y2)) << "line " << i;
      }
    }
  } else if (param.pattern == 2) {
    for (int i = 0; i <= program.layout.rightColumn - program.layout.leftColumn; ++i) {
      for (int j = 0; j <= 12; ++j) {
        const int radius = model.Below(13) + 3;
        // Drawn before the skip below, so that a circle that is passed over still moves the copy
        // on.
        model.Below(3);
        // Probes the rightmost point of the circle: with i = 2 and a radius draw of 4, the radius
        // is 7 and x is left + 47.
        const int x = left + 20 * i + radius;
        // Past the frame the pattern is not kept (see the frame check above).
        if (x > (program.layout.rightColumn + 1) * 18 + 204) continue;
        EXPECT_TRUE(isPattern(x, 56 + 20 * j)) << i << "," << j;
      }
    }
  } else if (param.pattern == 3) {
    const int strands = (program.layout.rightColumn - program.layout.leftColumn + 1) * 2;
    const int step = strands == 20 ? 12 : 9;
    const int l = program.layout.leftColumn * 18 + 188;
    for (int i = 1; i <= strands; ++i) {
      const int v = step * (i - 1);
      EXPECT_TRUE(isPattern(l + 9 * i, 57) && isPattern(l, 57 + v)) << "strand " << i;
      EXPECT_TRUE(isPattern(right - 9 * i, 297) && isPattern(right - 2, 57 + v)) << i;
    }
  }
  // The next values agree only if both generators are in the same state, bar a chance match that
  // the wide range makes unlikely. This also shows that the moire pattern takes no draws.
  EXPECT_EQ(program.random.Below(1 << 30), model.Below(1 << 30)) << "as many draws as described";

  auto tileMatches = [&](int column, int row) {
    return program.display.backgroundTiles.At(column, row).pixels ==
           test::CellPixels(gfx, hidden, column, row);
  };
  const GameLayout& s = program.layout;
  for (int column = s.leftColumn; column <= s.rightColumn; ++column) {
    for (int row = 1; row <= 20; ++row)
      EXPECT_TRUE(tileMatches(column, row)) << column << "," << row;
  }
  for (int row = 9; row <= 12; ++row) {
    for (int column = s.leftColumn - 10; column <= s.leftColumn - 3; ++column) {
      EXPECT_TRUE(tileMatches(column, row));
    }
    for (int column = s.rightColumn + 4; column <= s.rightColumn + 9; ++column) {
      EXPECT_TRUE(tileMatches(column, row));
    }
  }
}

std::vector<BackgroundCase> AllBackgrounds() {
  std::vector<BackgroundCase> cases;
  for (int gameType : {0, 1}) {
    for (int type : {0, 1}) {
      for (int pattern = 0; pattern <= 3; ++pattern) cases.push_back({gameType, type, pattern});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Every, Backgrounds, ::testing::ValuesIn(AllBackgrounds()), CaseName);

}  // namespace
}  // namespace molvex
