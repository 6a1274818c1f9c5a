/*
 * Checks bars, lines, rectangles, circles and page handling pixel by pixel. Tests draw on a blank
 * or striped device, then compare the lit pixels or the raw page bytes with a shape worked out
 * separately. Lines and rectangles obey the write mode, while bars and single pixels copy. Drawing
 * goes to the active page, and a change of pixels also moves that page's version and extends its
 * changed area, which TakeChangedArea returns and empties.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "platform/graphics.h"

namespace molvex {
namespace {

using Points = std::set<std::pair<int, int>>;

// Every pixel of the active page that is not index 0.
Points LitPixels(const GraphicsDevice& gfx) {
  // Shapes must be drawn in a colour other than 0 to be found here; a new device starts with 15.
  Points lit;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (gfx.PixelAt(gfx.ActivePage(), x, y) != 0) lit.insert({x, y});
    }
  }
  return lit;
}

// A busy background, so XOR and "untouched" checks see real values.
void PaintStripes(GraphicsDevice& gfx) {
  for (int y = 0; y < kScreenHeight; ++y) {
    // Sixteen neighbouring pixels in a row hold sixteen different indices, and each row is shifted
    // by three, so a wrong copy or XOR is unlikely to match the background by chance.
    for (int x = 0; x < kScreenWidth; ++x) gfx.PutPixel(x, y, (x + 3 * y) % 16);
  }
}

TEST(GraphicsBar, CornersAreInclusiveAndOrderDoesNotMatter) {
  for (auto [x1, y1, x2, y2] : {std::array{10, 20, 13, 22}, std::array{13, 22, 10, 20}}) {
    GraphicsDevice gfx;
    gfx.SetFillStyle(SolidFill, 9);
    gfx.Bar(x1, y1, x2, y2);
    Points lit = LitPixels(gfx);
    // Columns 10 to 13 and rows 20 to 22 make 4 * 3 = 12 pixels.
    EXPECT_EQ(lit.size(), 12u);
    EXPECT_TRUE(lit.count({10, 20}) && lit.count({13, 22}));
    EXPECT_EQ(gfx.PixelAt(0, 12, 21), 9);
  }
}

TEST(GraphicsBar, FullScreenBarIsClippedToThePage) {
  GraphicsDevice gfx;
  gfx.SetFillStyle(SolidFill, 4);
  // The far corner is one past the last column and row, so the bar has to be cut to the page.
  gfx.Bar(0, 0, kScreenWidth, kScreenHeight);
  EXPECT_EQ(LitPixels(gfx).size(), static_cast<size_t>(kScreenWidth * kScreenHeight));
  gfx.SetFillStyle(SolidFill, 2);
  // This bar ends at x -1, directly beside the page, so (0, 0) must keep index 4.
  gfx.Bar(-50, -50, -1, 400);
  // Only x 630 to 639 and y 340 to 349 remain of this bar, so (629, 349) keeps index 4.
  gfx.Bar(630, 340, 2000, 2000);
  gfx.Bar(700, 0, 800, 10);  // wholly off the page
  gfx.Bar(0, 400, 10, 500);
  EXPECT_EQ(gfx.PixelAt(0, 0, 0), 4);
  EXPECT_EQ(gfx.PixelAt(0, 639, 349), 2);
  EXPECT_EQ(gfx.PixelAt(0, 629, 349), 4);
}

TEST(GraphicsBar, EmptyFillUsesIndexZeroWhateverTheColour) {
  GraphicsDevice gfx;
  PaintStripes(gfx);
  gfx.SetColor(12);
  // Neither the fill colour 9 nor the drawing colour 12 may appear: this style ignores both.
  gfx.SetFillStyle(EmptyFill, 9);
  gfx.Bar(100, 100, 140, 120);
  for (int y = 100; y <= 120; ++y) {
    for (int x = 100; x <= 140; ++x) ASSERT_EQ(gfx.PixelAt(0, x, y), 0) << x << "," << y;
  }
  // One column past the inclusive right edge the stripe, 441 % 16 = 9, is untouched.
  EXPECT_EQ(gfx.PixelAt(0, 141, 100), (141 + 300) % 16);
}

TEST(GraphicsBar, CloseDotFillDrawsTheDotPatternOverIndexZero) {
  GraphicsDevice gfx;
  PaintStripes(gfx);
  gfx.SetFillStyle(CloseDotFill, 9);
  // The bar starts at an odd corner to show that the dots are tied to page coordinates, not to the
  // bar: row 4 has them at x 8, 12 and so on, row 6 at x 6, 10 and so on. Adjoining bars therefore
  // continue one pattern.
  gfx.Bar(5, 3, 36, 30);
  for (int y = 3; y <= 30; ++y) {
    for (int x = 5; x <= 36; ++x) {
      // Dots on even rows, every fourth column, shifted by two on alternate dot rows.
      const bool dot = y % 2 == 0 && x % 4 == (y % 4 == 0 ? 0 : 2);
      ASSERT_EQ(gfx.PixelAt(0, x, y), dot ? 9 : 0) << x << "," << y;
    }
  }
}

struct LineCase {
  int x1, y1, x2, y2;
};

TEST(GraphicsLine, BresenhamIncludesBothEndsAndOnePixelPerStep) {
  const LineCase cases[] = {{0, 0, 5, 2},         {10, 10, 10, 10},   {50, 40, 20, 40},
                            {30, 5, 30, 60},      {100, 100, 60, 87}, {200, 10, 190, 90},
                            {300, 300, 340, 260}, {5, 80, 400, 81}};
  for (const LineCase& c : cases) {
    GraphicsDevice gfx;
    gfx.SetColor(7);
    gfx.Line(c.x1, c.y1, c.x2, c.y2);
    Points lit = LitPixels(gfx);
    const int dx = std::abs(c.x2 - c.x1);
    const int dy = std::abs(c.y2 - c.y1);
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2);
    // The longer axis advances by one for each pixel: from (100, 100) to (60, 87) there are 40
    // steps and so 41 pixels.
    EXPECT_EQ(lit.size(), static_cast<size_t>(std::max(dx, dy) + 1));
    EXPECT_TRUE(lit.count({c.x1, c.y1}) && lit.count({c.x2, c.y2}));
    // Every pixel lies within half a pixel of the true line along the minor axis.
    for (auto [x, y] : lit) {
      // A single point has no slope, and the formula below would divide by zero.
      if (dx == 0 && dy == 0) continue;
      // The distance is measured along the shorter axis, so the divisor is the longer difference
      // and is not zero here.
      const double offset = dx >= dy
                                ? y - (c.y1 + double(c.y2 - c.y1) * (x - c.x1) / (c.x2 - c.x1))
                                : x - (c.x1 + double(c.x2 - c.x1) * (y - c.y1) / (c.y2 - c.y1));
      EXPECT_LE(std::abs(offset), 0.5) << x << "," << y;
    }
  }
  GraphicsDevice gfx;
  gfx.SetColor(1);
  // The exact y values are 0, 0.4, 0.8, 1.2, 1.6 and 2, which round to rows 0, 0, 1, 1, 2 and 2.
  gfx.Line(0, 0, 5, 2);
  EXPECT_EQ(LitPixels(gfx), (Points{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}));
}

// Moving an end point to the page edge and drawing from there would restart the rounding and could
// pick other pixels. The visible part must instead be exactly what the whole line would have put
// there.
TEST(GraphicsLine, ClippingKeepsThePathOfTheUnclippedLine) {
  // Each line crosses an edge; moved by (shiftX, shiftY) it lies wholly on the page.
  struct ClipCase {
    LineCase line;
    int shiftX, shiftY;
  };
  const ClipCase cases[] = {{{-10, -5, 20, 10}, 100, 100},
                            {{620, 300, 700, 380}, -200, -200},
                            {{-100, 100, 400, 140}, 150, 0},
                            {{5, -40, 9, 3}, 0, 100}};
  for (const ClipCase& c : cases) {
    const LineCase& l = c.line;
    GraphicsDevice clipped;
    clipped.Line(l.x1, l.y1, l.x2, l.y2);
    GraphicsDevice shifted;
    shifted.Line(l.x1 + c.shiftX, l.y1 + c.shiftY, l.x2 + c.shiftX, l.y2 + c.shiftY);
    Points expected;
    for (auto [x, y] : LitPixels(shifted)) {
      // Moves the pixel back to its unshifted place and drops it if that is off the page: in the
      // first case (90, 95) returns to (-10, -5) and is left out.
      const int px = x - c.shiftX, py = y - c.shiftY;
      if (px >= 0 && px < kScreenWidth && py >= 0 && py < kScreenHeight) expected.insert({px, py});
    }
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(LitPixels(clipped), expected) << l.x1 << "," << l.y1;
  }
  GraphicsDevice gfx;
  gfx.Line(-5, -5, -100, 400);
  gfx.Line(650, 0, 700, 349);
  EXPECT_TRUE(LitPixels(gfx).empty());
}

TEST(GraphicsRectangle, OutlineOnlyWithInclusiveCorners) {
  GraphicsDevice gfx;
  gfx.SetColor(13);
  gfx.Rectangle(152, 67, 183, 90);
  Points lit = LitPixels(gfx);
  // The outline has two rows of 32 pixels and two columns of the 22 rows between them, 108 in all,
  // with each corner counted once.
  EXPECT_EQ(lit.size(), static_cast<size_t>(2 * 32 + 2 * 22));
  for (auto corner : {std::pair{152, 67}, {183, 67}, {152, 90}, {183, 90}})
    EXPECT_TRUE(lit.count(corner));
  EXPECT_EQ(gfx.PixelAt(0, 160, 80), 0);
  gfx.Rectangle(0, 0, 630, 349);
  EXPECT_EQ(gfx.PixelAt(0, 630, 349), 13);
}

TEST(GraphicsWriteMode, XorLineAndRectangleTwiceLeaveThePageUnchanged) {
  GraphicsDevice gfx;
  PaintStripes(gfx);
  const std::vector<uint8_t> before(gfx.PagePixels(0),
                                    gfx.PagePixels(0) + kScreenWidth * kScreenHeight);
  gfx.SetWriteMode(XORPut);
  gfx.SetColor(13);
  gfx.Line(148, 99, 474, 99);
  // The stripe is 497 % 16 = 1, and 1 ^ 13 gives 12.
  EXPECT_EQ(gfx.PixelAt(0, 200, 99), ((200 + 297) % 16) ^ 13);
  gfx.Rectangle(147, 98, 475, 123);
  // Corners are XORed once like the rest of the outline.
  EXPECT_EQ(gfx.PixelAt(0, 147, 98), ((147 + 294) % 16) ^ 13);
  EXPECT_EQ(gfx.PixelAt(0, 475, 123), ((475 + 369) % 16) ^ 13);
  // XOR undoes itself when repeated with the same colour: at (200, 99) 12 ^ 13 gives 1 again.
  gfx.Line(148, 99, 474, 99);
  gfx.Rectangle(147, 98, 475, 123);
  gfx.Rectangle(10, 10, 10, 30);  // degenerate: a column, then a row, then a point
  gfx.Rectangle(10, 10, 10, 30);
  gfx.Rectangle(20, 10, 60, 10);
  gfx.Rectangle(20, 10, 60, 10);
  gfx.Rectangle(5, 5, 5, 5);
  gfx.Rectangle(5, 5, 5, 5);
  const std::vector<uint8_t> after(gfx.PagePixels(0),
                                   gfx.PagePixels(0) + kScreenWidth * kScreenHeight);
  EXPECT_EQ(after, before);
}

TEST(GraphicsWriteMode, BarAndPutPixelAlwaysCopy) {
  GraphicsDevice gfx;
  PaintStripes(gfx);
  gfx.SetWriteMode(XORPut);
  gfx.SetFillStyle(SolidFill, 5);
  gfx.Bar(0, 0, 3, 3);
  gfx.PutPixel(10, 10, 6);
  // The stripe at (2, 2) was 8, so XOR would have left 13; likewise (10, 10) held 8 and would have
  // become 14.
  EXPECT_EQ(gfx.PixelAt(0, 2, 2), 5);
  EXPECT_EQ(gfx.PixelAt(0, 10, 10), 6);
}

TEST(GraphicsCircle, SymmetricAspectCorrectedOutline) {
  for (int radius : {1, 9, 15, 100}) {
    GraphicsDevice gfx;
    gfx.SetColor(12);
    const int cx = 320, cy = 175;
    gfx.Circle(cx, cy, radius);
    Points lit = LitPixels(gfx);
    SCOPED_TRACE(radius);
    // The height is reduced to 0.729 of the width: radius 100 reaches 73 rows up and down, radius
    // 15 reaches 11 and radius 9 reaches 7.
    const int vertical = static_cast<int>(std::lround(radius * 0.729));
    int minX = cx, maxX = cx, minY = cy, maxY = cy;
    for (auto [x, y] : lit) {
      // Each pixel must have its mirror image across both the vertical and the horizontal centre
      // line.
      EXPECT_TRUE(lit.count({2 * cx - x, y}) && lit.count({x, 2 * cy - y})) << x << "," << y;
      minX = std::min(minX, x), maxX = std::max(maxX, x);
      minY = std::min(minY, y), maxY = std::max(maxY, y);
      // Every outline pixel has a neighbour: the curve has no gaps.
      int neighbours = 0;
      for (int ny = -1; ny <= 1; ++ny) {
        // The test on nx and ny leaves out the pixel itself, which would otherwise count as its
        // own neighbour.
        for (int nx = -1; nx <= 1; ++nx) neighbours += (nx || ny) && lit.count({x + nx, y + ny});
      }
      EXPECT_GE(neighbours, 1);
    }
    EXPECT_EQ(maxX - cx, radius);
    EXPECT_EQ(cx - minX, radius);
    EXPECT_EQ(maxY - cy, vertical);
    EXPECT_EQ(cy - minY, vertical);
    // At radius 1 the figure spans only three pixels each way, too small to demand an empty
    // centre.
    if (radius > 1) {
      EXPECT_FALSE(lit.count({cx, cy})) << "outline only";
    }
  }
  GraphicsDevice gfx;
  gfx.Circle(2, 2, 15);  // clipped at the corner, no harm done
  // The rightmost point, 2 + 15 = 17, is on the page and must be drawn although much of the circle
  // is cut off.
  EXPECT_EQ(gfx.PixelAt(0, 17, 2), 15);
}

TEST(GraphicsPages, DrawingGoesToTheActivePageOnly) {
  GraphicsDevice gfx;
  gfx.SetActivePage(1);
  gfx.SetVisualPage(0);
  gfx.SetFillStyle(SolidFill, 3);
  gfx.Bar(0, 0, 9, 9);
  EXPECT_EQ(gfx.PixelAt(1, 5, 5), 3);
  EXPECT_EQ(gfx.PixelAt(0, 5, 5), 0);
  EXPECT_EQ(gfx.VisualPage(), 0);
  gfx.SetActivePage(0);
  gfx.PutPixel(1, 1, 4);
  // Clears the active page alone: page 1 still holds its bar afterwards.
  gfx.ClearDevice();
  EXPECT_EQ(gfx.PixelAt(0, 1, 1), 0);
  EXPECT_EQ(gfx.PixelAt(1, 1, 1), 3);
}

TEST(GraphicsPages, SetGraphModeClearsBothPagesAndResetsTheState) {
  GraphicsDevice gfx;
  // The loop ends with page 1 active, so the later check for page 0 shows that the reset chose it.
  for (int page : {0, 1}) {
    gfx.SetActivePage(page);
    gfx.PutPixel(7, 7, 9);
  }
  gfx.SetColor(2);
  gfx.SetWriteMode(XORPut);
  gfx.SetRGBPalette(63, 1, 2, 3);
  gfx.SetGraphMode();
  EXPECT_EQ(gfx.PixelAt(0, 7, 7), 0);
  EXPECT_EQ(gfx.PixelAt(1, 7, 7), 0);
  EXPECT_EQ(gfx.ActivePage(), 0);
  EXPECT_EQ(gfx.GetColor(), 15);
  EXPECT_EQ(gfx.PaletteColour(15), (Rgb{63, 63, 63}));
  // The line is drawn twice on purpose: if XORPut were still set, 15 ^ 15 would leave 0.
  gfx.Line(0, 0, 3, 0);
  gfx.Line(0, 0, 3, 0);
  EXPECT_EQ(gfx.PixelAt(0, 1, 0), 15) << "write mode back to copy";
}

TEST(GraphicsPages, VersionsMoveWhenPixelsChange) {
  GraphicsDevice gfx;
  const uint64_t page0 = gfx.PageVersion(0);
  const uint64_t page1 = gfx.PageVersion(1);
  gfx.PutPixel(3, 3, 5);
  EXPECT_GT(gfx.PageVersion(0), page0);
  EXPECT_EQ(gfx.PageVersion(1), page1);
  const uint64_t afterPixel = gfx.PageVersion(0);
  // The version follows changes of pixels, not calls, so a presenter can skip a page whose version
  // has not moved.
  gfx.PutPixel(3, 3, 5);  // same value: the page looks the same
  EXPECT_EQ(gfx.PageVersion(0), afterPixel);
  gfx.SetActivePage(1);
  gfx.SetFillStyle(SolidFill, 1);
  // With equal corners the bar is a single pixel, which is enough to move the version.
  gfx.Bar(0, 0, 0, 0);
  EXPECT_GT(gfx.PageVersion(1), page1);
}

// A presenter copies only the changed area: a pixel changed outside it would
// stay stale on the screen. Drawn a second time, a copying operation changes
// nothing, and then neither the area nor the version may say it did.
TEST(GraphicsPages, TheChangedAreaHoldsEveryPixelThatChanged) {
  struct Case {
    const char* name;
    std::function<void(GraphicsDevice&)> draw;
    // False for the XOR cases: drawing them again puts the old pixels back, which is itself a
    // change, so the second pass does not apply.
    bool copies;
  };
  // The image cases capture this by reference, so it has to outlive the list of cases.
  Image tile;
  const std::vector<Case> cases = {
      {"solid bar", [](GraphicsDevice& g) { g.SetFillStyle(SolidFill, 9), g.Bar(-5, 40, 60, 90); },
       true},
      {"empty bar",
       [](GraphicsDevice& g) { g.SetFillStyle(EmptyFill, 9), g.Bar(600, 300, 700, 400); }, true},
      {"dot bar", [](GraphicsDevice& g) { g.SetFillStyle(CloseDotFill, 3), g.Bar(7, 9, 41, 30); },
       true},
      {"rectangle beyond the bottom", [](GraphicsDevice& g) { g.Rectangle(100, 349, 200, 360); },
       true},
      {"xor rectangle", [](GraphicsDevice& g) { g.SetWriteMode(XORPut), g.Rectangle(5, 5, 9, 80); },
       false},
      {"steep clipped line", [](GraphicsDevice& g) { g.Line(17, kScreenHeight, 1, 100); }, true},
      {"flat line", [](GraphicsDevice& g) { g.Line(-30, 200, 700, 230); }, true},
      {"row line", [](GraphicsDevice& g) { g.Line(650, 7, 3, 7); }, true},
      {"xor line", [](GraphicsDevice& g) { g.SetWriteMode(XORPut), g.Line(300, 10, 260, 300); },
       false},
      {"circle", [](GraphicsDevice& g) { g.Circle(630, 20, 40); }, true},
      {"pixel", [](GraphicsDevice& g) { g.PutPixel(639, 349, 1); }, true},
      {"text", [](GraphicsDevice& g) { g.OutTextXY(300, 100, "Score"); }, true},
      {"stroked upright text",
       [](GraphicsDevice& g) {
         g.SetTextStyle(TriplexFont, VertDir, 2);
         g.OutTextXY(20, 200, "Lines");
       },
       true},
      {"image",
       [&tile](GraphicsDevice& g) {
         // The source area is read again on the second drawing. The image lands at x 620, away
         // from that area, so the same pixels are read and nothing changes.
         g.GetImage(0, 0, 30, 20, tile);
         g.PutImage(620, 100, tile, CopyPut);
       },
       true},
      {"xor image",
       [&tile](GraphicsDevice& g) {
         g.GetImage(0, 0, 30, 20, tile);
         g.PutImage(-10, 340, tile, XORPut);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GraphicsDevice gfx;
    PaintStripes(gfx);
    gfx.SetColor(14);
    // Painting the stripes has marked the page as changed; taking the area here empties it, so the
    // next one describes only the drawing under test.
    gfx.TakeChangedArea(0);
    const std::vector<uint8_t> before(gfx.PagePixels(0),
                                      gfx.PagePixels(0) + kScreenWidth * kScreenHeight);
    c.draw(gfx);
    const PageRect area = gfx.TakeChangedArea(0);
    int changed = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        // A pixel whose stripe already had the drawn colour does not count as changed.
        if (gfx.PixelAt(0, x, y) == before[static_cast<size_t>(y * kScreenWidth + x)]) continue;
        ++changed;
        // Right and bottom are exclusive. The area may be larger than the change, but it must not
        // miss a changed pixel.
        EXPECT_TRUE(x >= area.left && x < area.right && y >= area.top && y < area.bottom)
            << x << "," << y;
      }
    }
    EXPECT_GT(changed, 0);
    if (!c.copies) continue;
    const uint64_t version = gfx.PageVersion(0);
    // The area was emptied by the earlier call, so anything reported now would come from this
    // second drawing.
    c.draw(gfx);
    EXPECT_TRUE(gfx.TakeChangedArea(0).Empty());
    EXPECT_EQ(gfx.PageVersion(0), version);
  }
}

}  // namespace
}  // namespace molvex
